/*
 * Checks how chats are written to their box, read back, tidied, listed and measured, and how the
 * storage warnings follow from the measured size. The fixture works on a box file in a temporary
 * home; restart() drops the objects in memory, so what a test sees afterwards came from the file.
 * Tests store chats through ChatStore::save(), or with putRaw() when they need a shape that lacks
 * fields or has wrong types. The storage warning tests at the end need no box, as they work on
 * plain numbers.
 */
#include <gtest/gtest.h>

#include <functional>

#include "core/assistant/chat_store.h"
#include "core/assistant/storage_warning.h"
#include "quarn/box.h"
#include "temp_home.h"

namespace zemlora {
namespace {

using quarn::Value;
using quarn::ValueList;
using quarn::ValueMap;

// A fixed time with milliseconds, so the stored text can be compared exactly:
// 2025-03-05T14:02:09.120.
const QDateTime kNow(QDate(2025, 3, 5), QTime(14, 2, 9, 120));

ChatMessage line(const QString& text, Sender sender = Sender::User) { return ChatMessage{text, sender, {}, {}, {}}; }

ChatSession chatWith(const QString& id, QList<ChatMessage> messages, const QString& title = "Bigha kya hai") {
  // start() fills in the times; id and title are then replaced, so that a test knows the key its
  // chat is stored under.
  ChatSession chat = ChatSession::start(kNow);
  chat.id = id;
  chat.title = title;
  chat.messages = std::move(messages);
  return chat;
}

// The chat box in a real box file under a temporary home, reopened as the next start would.
class ChatBox : public ::testing::Test {
protected:
  ChatBox() { open(); }
  void open() {
    registry = std::make_unique<quarn::QuarnImpl>();
    registry->init(home.path());
    test::runTask(registry->openBox<ValueMap>(ChatStore::kBoxName));
    store = std::make_unique<ChatStore>(registry->box<ValueMap>(ChatStore::kBoxName));
  }
  // Lets the queued writes reach the file, then starts again from the file alone.
  void restart() {
    // The store goes first because it was made from a box that the registry holds.
    store.reset();
    registry.reset();
    open();
  }
  QStringList ids() {
    QStringList list;
    for (const quarn::Key& key : store->box().keys()) list << key.debugText();
    return list;
  }
  // Goes past ChatStore straight to the box and waits for the write.
  void putRaw(const QString& key, Value value) { test::runTask(QCoro::Task<void>(store->box().put(key, std::move(value)))); }

  test::TempHome home;
  std::unique_ptr<quarn::QuarnImpl> registry;
  std::unique_ptr<ChatStore> store;
};

TEST_F(ChatBox, AChatComesBackFromTheFileAsItWasSaved) {
  ChatMessage video{QString(), Sender::Amin, QString("https://www.youtube.com/watch?v=abc"), QString("Bigha explained"),
                    QString("https://img.youtube.com/vi/abc/hqdefault.jpg")};
  ChatSession chat = chatWith("1741163529120", {line("बीघा में कितने कट्ठा होते हैं? 🙏"), line("20 kattha 👍", Sender::Amin), video});
  // Differs from createdAt by 30 seconds, so swapping the two times on the way would be noticed.
  chat.lastUpdatedAt = kNow.addSecs(30);
  ASSERT_TRUE(store->save(chat));
  restart();
  ASSERT_EQ(ids(), QStringList{"1741163529120"});
  const Value stored = store->box().get(quarn::Key("1741163529120"));
  QStringList keys;
  for (const auto& [key, value] : stored.toMap()) keys << key.toString();
  // The order of the keys is part of the check, not just their presence.
  EXPECT_EQ(keys, (QStringList{"title", "createdAt", "lastUpdatedAt", "isPinned", "messages"}));
  EXPECT_EQ(stored["createdAt"].toString(), "2025-03-05T14:02:09.120");
  EXPECT_EQ(stored["isPinned"], Value(false));
  // The time passed in stands in for stored times that cannot be read. Being a day later, it would
  // make the comparisons below fail if it were used here.
  const std::optional<ChatSession> back = store->read("1741163529120", kNow.addDays(1));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->title, chat.title);
  EXPECT_EQ(back->createdAt, chat.createdAt);
  EXPECT_EQ(back->lastUpdatedAt, chat.lastUpdatedAt);
  EXPECT_EQ(back->messages, chat.messages);
}

TEST_F(ChatBox, ABlankChatIsNeverWritten) {
  EXPECT_FALSE(store->save(chatWith("1", {})));
  // Whitespace in one line and an empty answer in the other still count as blank, so having lines
  // is not enough to be saved.
  EXPECT_FALSE(store->save(chatWith("2", {line("  \n\t"), line("", Sender::Amin)})));
  EXPECT_TRUE(ids().isEmpty());
}

TEST_F(ChatBox, SavingKeepsThePinAndADeletedChatStaysDeleted) {
  ChatSession open = chatWith("100", {line("Q"), line("A", Sender::Amin)});
  store->save(open);
  ASSERT_TRUE(store->togglePin("100"));
  open.messages.append(line("Q2"));
  store->save(open);  // the screen knows nothing of the pin
  EXPECT_TRUE(store->isPinned("100"));

  store->remove("100");  // from the drawer, while the chat is still open on the screen
  open.messages.append(line("A2", Sender::Amin));
  // Absence from the box is not the reason for this refusal, since a new chat is absent too and
  // gets saved. The store has to know which ids were deleted, both by remove() and by clear().
  EXPECT_FALSE(store->save(open));
  store->save(chatWith("200", {line("other")}));
  store->clear();
  EXPECT_FALSE(store->save(chatWith("200", {line("other"), line("more")})));
  restart();
  EXPECT_TRUE(ids().isEmpty());
}

TEST_F(ChatBox, OpeningTidiesTheStoredChats) {
  const Value lines = Value(ValueList{line("Q").toValue()});
  // The first three have no usable list of messages (empty, a text, missing) and are removed. The
  // fourth lacks most fields, and the fifth lacks only the time of its last update.
  putRaw("1", ValueMap{{"title", "empty"}, {"messages", Value(ValueList{})}});
  putRaw("2", ValueMap{{"title", "no list"}, {"messages", "text"}});
  putRaw("3", ValueMap{{"title", "no messages"}});
  putRaw("4", ValueMap{{"messages", lines}, {"extra", 7}});
  putRaw("5", ValueMap{{"title", "T"}, {"createdAt", "2024-01-01T10:00:00.000"}, {"isPinned", true}, {"messages", lines}});
  store->normalize(kNow);
  restart();
  EXPECT_EQ(ids(), (QStringList{"4", "5"}));
  const Value four = store->box().get(quarn::Key("4"));
  QStringList keys;
  for (const auto& [key, value] : four.toMap()) keys << key.toString();
  // Keys that were there keep their place, even the unknown "extra", and the missing ones are
  // added behind them.
  EXPECT_EQ(keys, (QStringList{"messages", "extra", "title", "createdAt", "lastUpdatedAt", "isPinned"}));
  EXPECT_EQ(four["title"].toString(), "Untitled Chat");
  EXPECT_EQ(four["createdAt"].toString(), "2025-03-05T14:02:09.120");
  EXPECT_EQ(four["lastUpdatedAt"].toString(), "2025-03-05T14:02:09.120");
  EXPECT_EQ(four["isPinned"], Value(false));
  const Value five = store->box().get(quarn::Key("5"));
  EXPECT_EQ(five["lastUpdatedAt"].toString(), "2024-01-01T10:00:00.000");  // from its start
  EXPECT_EQ(five["isPinned"], Value(true));
}

TEST_F(ChatBox, StoredChatsReadBackWithTheirDefaults) {
  // Each odd value has its own way out: the title 42 becomes text, the microseconds are cut to 123
  // milliseconds, and an unreadable time becomes the time passed in. The list entry that is not a
  // map is skipped, which leaves two messages of three. An unknown sender counts as Amin, and a
  // thumbnail that is not text as none.
  putRaw("9", ValueMap{{"title", 42},
                       {"createdAt", "2024-06-01T08:30:00.123456"},
                       {"lastUpdatedAt", "yesterday"},
                       {"messages", Value(ValueList{
                                        ValueMap{{"text", "hi"}, {"sender", "user"}},
                                        "not a map",
                                        ValueMap{{"sender", "robot"}, {"videoUrl", "https://youtu.be/x"}, {"thumbnail", 5}},
                                    })}});
  const ChatSession chat = *store->read("9", kNow);
  EXPECT_EQ(chat.title, "42");
  EXPECT_EQ(chat.createdAt, QDateTime(QDate(2024, 6, 1), QTime(8, 30, 0, 123)));
  EXPECT_EQ(chat.lastUpdatedAt, kNow);  // does not read
  ASSERT_EQ(chat.messages.size(), 2);
  EXPECT_EQ(chat.messages[0], line("hi"));
  EXPECT_EQ(chat.messages[1].sender, Sender::Amin);
  EXPECT_EQ(chat.messages[1].text, "");
  EXPECT_EQ(chat.messages[1].videoUrl, QString("https://youtu.be/x"));
  EXPECT_EQ(chat.messages[1].thumbnail, std::nullopt);
  EXPECT_FALSE(store->read("missing", kNow));
}

TEST_F(ChatBox, TheDrawerListsPinnedFirstThenTheLatestAnswered) {
  auto entry = [](const char* title, const char* updated, bool pinned) {
    ValueMap map{{"title", title}, {"messages", Value(ValueList{line("Q").toValue()})}, {"isPinned", pinned}};
    // A null pointer leaves the key out altogether, which is a different case from a time that
    // does not read.
    if (updated) map.insert(Value("lastUpdatedAt"), Value(updated));
    return Value(std::move(map));
  };
  putRaw("1", entry("old pinned", "2025-01-01T00:00:00.000", true));
  putRaw("2", entry("new pinned", "2025-02-01T00:00:00.000", true));
  putRaw("3", entry("newest", "2025-03-01T00:00:00.000", false));
  putRaw("4", entry("no time", nullptr, false));
  putRaw("5", entry("bad time", "soon", false));
  putRaw("6", ValueMap{{"title", "without lines"}, {"messages", Value(ValueList{})}});
  QStringList order;
  for (const ChatStore::Summary& s : store->summaries()) order << s.title;
  // The pin outranks the time: "old pinned" from January stands before "newest" from March. The
  // two without a usable time come last, and the chat without lines is not listed.
  EXPECT_EQ(order, (QStringList{"new pinned", "old pinned", "newest", "bad time", "no time"}));
}

TEST_F(ChatBox, RenameAndPinChangeOnlyTheirKey) {
  store->save(chatWith("7", {line("Q")}, "Bigha"));
  // The name is trimmed before it is judged, so spaces alone are refused and "  Kattha  " is
  // stored without them.
  EXPECT_FALSE(store->rename("7", "   "));
  EXPECT_TRUE(store->rename("7", "  Kattha  "));
  EXPECT_TRUE(store->togglePin("7"));
  EXPECT_TRUE(store->togglePin("7"));
  EXPECT_FALSE(store->rename("missing", "x"));
  restart();
  const ChatStore::Summary summary = store->summaries().value(0);
  EXPECT_EQ(summary.title, "Kattha");
  EXPECT_FALSE(summary.pinned);
}

TEST_F(ChatBox, UsageCountsThePrintedCharactersOfEveryValue) {
  EXPECT_EQ(store->usedCharacters(), 0);
  EXPECT_EQ(store->usage(), 0.0);
  putRaw("a", ValueMap{{"title", "नमस्ते"}, {"isPinned", false}, {"v", Value()},
                       {"messages", Value(ValueList{ValueMap{{"text", "😀"}}, ValueMap{}})}});
  // The text a value would print as is what counts: null and an empty map take up room, but the
  // key "a" does not. Length is in UTF-16 units, so the emoji counts as 2.
  const QString printed = "{title: नमस्ते, isPinned: false, v: null, messages: [{text: 😀}, {}]}";
  EXPECT_EQ(store->usedCharacters(), printed.size());
  // 104857600 is 100 * 1024 * 1024, the 100 MB that the usage text names.
  EXPECT_DOUBLE_EQ(store->usage(), printed.size() / 104857600.0);
}

TEST(StorageWarnings, FollowTheUsage) {
  using L = StorageWarning::Level;
  // Each level begins exactly at its limit: 0.949 is still Ninety and 0.95 is NinetyFive. Usage
  // can pass 1.0 and stays Full.
  const std::vector<std::pair<double, L>> cases = {
      {0.0, L::None}, {0.8999, L::None}, {0.90, L::Ninety}, {0.949, L::Ninety}, {0.95, L::NinetyFive},
      {0.99, L::NinetyNine}, {1.0, L::Full}, {3.0, L::Full},
  };
  for (const auto& [usage, level] : cases) EXPECT_EQ(StorageWarning::levelFor(usage), level) << usage;
  EXPECT_TRUE(StorageWarning::message(L::Ninety).startsWith(QString::fromUtf8("\u26A0\uFE0F Storage 90% full.")));
  EXPECT_EQ(StorageWarning::message(L::Full),
            "Storage full ho chuka hai.\nChat service band kar di gayi hai.\n\nDrawer me jaakar history clear karein.");
  EXPECT_TRUE(StorageWarning::blocksQuestions(1.0));
  EXPECT_FALSE(StorageWarning::blocksQuestions(0.999));
  EXPECT_TRUE(StorageWarning::message(L::None).isEmpty());
}

TEST(StorageWarnings, UsageTextSwitchesToMegabytesAtATenth) {
  EXPECT_EQ(StorageWarning::usageText(0), "Storage used: 0 bytes / 100 MB");
  // A tenth of a megabyte is 1048576 / 10 = 104857.6 bytes, so 104857 is still shown in bytes and
  // 104858 is the first size shown in megabytes.
  EXPECT_EQ(StorageWarning::usageText(104857), "Storage used: 104857 bytes / 100 MB");
  EXPECT_EQ(StorageWarning::usageText(104858), "Storage used: 0.10 MB / 100 MB");
  EXPECT_EQ(StorageWarning::usageText(52428800), "Storage used: 50.00 MB / 100 MB");
  EXPECT_DOUBLE_EQ(StorageWarning::barFraction(52428800), 0.5);
  // One byte over the limit; the bar stops at 1.0.
  EXPECT_DOUBLE_EQ(StorageWarning::barFraction(104857601), 1.0);
}

}  // namespace
}  // namespace zemlora
