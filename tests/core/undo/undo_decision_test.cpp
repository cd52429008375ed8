#include <gtest/gtest.h>

#include <string>

#include "core/undo/undo_decision.h"

namespace zemlora {
namespace {

// Plays a sequence of events on one decision: 'u' UNDO pressed, 'e' time ran out, 'f' banner gone.
std::string play(const std::string& events) {
  std::string ran;
  UndoDecision decision([&] { ran += "expired;"; }, [&] { ran += "undo;"; });
  for (char event : events) {
    if (event == 'u') decision.undo();
    if (event == 'e') decision.expire();
    if (event == 'f') decision.finish();
  }
  return ran;
}

TEST(UndoDecision, ExactlyOneActionRunsOnceAndTheFirstEventWins) {
  const struct {
    const char* events;
    const char* ran;
  } cases[] = {
      {"", ""},                     // still showing
      {"e", ""},                    // closing: expiry waits for the banner to go
      {"ef", "expired;"},           // nothing pressed
      {"uf", "undo;"},              // UNDO during the 7 s: at once, and never expiry
      {"uef", "undo;"},             // ... also not when the 7 s mark passes later
      {"euf", "expired;"},          // UNDO while the banner fades after the time ran out
      {"uu", "undo;"},              // UNDO pressed twice
      {"efef", "expired;"},         // a late timer
  };
  for (const auto& c : cases) EXPECT_EQ(play(c.events), c.ran) << c.events;
}

TEST(UndoDecision, TellsWhatWasDecided) {
  UndoDecision decision({}, {});
  EXPECT_TRUE(decision.isPending());
  EXPECT_TRUE(decision.expire());
  EXPECT_FALSE(decision.undo());
  EXPECT_EQ(decision.outcome(), UndoDecision::Outcome::Expired);
  decision.finish();  // empty actions are allowed
}

}  // namespace
}  // namespace zemlora
