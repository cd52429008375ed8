/*
 * Pins down the JSON form of a BatwaraProject, from decode to encode and back, along with the
 * defaults of a new project and the ids fit for file names. One stored sample must survive the
 * round trip byte for byte. Tables of small variations then show which departures still read and
 * which fail with an error text. Numbers JSON cannot express are refused on encoding, so they
 * yield no text at all.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "core/partition/batwara_project.h"

using zemlora::BatwaraProject;
using zemlora::CutLine;

namespace {

// As the program writes it: compact, keys in order, reals with a fraction or an exponent.
const QByteArray kStored =
    R"({"id":"1718000000000","name":"Ram's plot — खेत","createdAt":1718000000000,"updatedAt":1718000123456,)"
    R"("polygon":[{"x":0.0,"y":0.0},{"x":120.5,"y":0.0},{"x":120.5,"y":80.25},{"x":-1.5e-7,"y":1e+21}],)"
    R"("cutLines":[{"p1":{"x":60.0,"y":84.2625},"p2":{"x":60.0,"y":-4.0125},"locked":false},)"
    R"({"p1":{"x":0.1,"y":0.30000000000000004},"p2":{"x":12.0,"y":5e-324},"locked":true}],)"
    R"("zoom":2.5,"panEnabled":true,"pinned":false})";

// The sample holds numbers that a careless writer would change: 0.30000000000000004 needs all its
// 17 digits, 5e-324 is the smallest positive double, and 0.0 must not shrink to 0. The name covers
// text outside ASCII.
TEST(BatwaraProject, AStoredFileReadsBackAndWritesBackByteForByte) {
  QString error;
  const auto project = BatwaraProject::decode(kStored, &error);
  ASSERT_TRUE(project) << error.toStdString();
  EXPECT_EQ(project->id, QStringLiteral("1718000000000"));
  EXPECT_EQ(project->name, QStringLiteral("Ram's plot — खेत"));
  EXPECT_EQ(project->updatedAt, 1718000123456);
  ASSERT_EQ(project->polygon.size(), 4);
  EXPECT_EQ(project->polygon[3], QPointF(-1.5e-7, 1e21));
  ASSERT_EQ(project->cutLines.size(), 2);
  EXPECT_TRUE(project->cutLines[1].locked);
  EXPECT_EQ(project->zoom, 2.5);
  EXPECT_TRUE(project->panEnabled);
  EXPECT_EQ(project->encode(), kStored);
}

TEST(BatwaraProject, ANewProjectIsNamedAfterItsTimeAndHasNoLines) {
  // One timestamp yields the id, the name suffix and both times.
  const BatwaraProject project = BatwaraProject::create({{0, 0}, {10, 0}, {10, 10}, {0, 0}}, 1700000000123);
  EXPECT_EQ(project.id, QStringLiteral("1700000000123"));
  EXPECT_EQ(project.name, QStringLiteral("Untitled1700000000123"));
  EXPECT_EQ(project.createdAt, 1700000000123);
  EXPECT_EQ(project.updatedAt, 1700000000123);
  EXPECT_EQ(project.polygon.size(), 4);  // the closing repeat is kept as given
  EXPECT_EQ(project.encode(),
            QByteArray(R"({"id":"1700000000123","name":"Untitled1700000000123","createdAt":1700000000123,)"
                       R"("updatedAt":1700000000123,"polygon":[{"x":0.0,"y":0.0},{"x":10.0,"y":0.0},)"
                       R"({"x":10.0,"y":10.0},{"x":0.0,"y":0.0}],"cutLines":[],"zoom":1.0,"panEnabled":false,)"
                       R"("pinned":false})"));
}

TEST(BatwaraProject, ReadingRules) {
  // Holds the valid opening keys and ends in a comma; a case supplies the remaining keys and the
  // closing brace, so a failure comes from that part.
  const QByteArray head = R"({"id":"5","name":"n","createdAt":1,"updatedAt":2,)";
  struct Case {
    const char* what;
    QByteArray rest;
    bool reads;
  };
  // Coordinates are strict and zoom is lenient: x written as 5 fails, while zoom written as 2
  // reads. Optional keys may be absent or null, but a wrong type still fails. 1e400 is refused
  // because a double ends near 1.8e308.
  const Case cases[] = {
      {"missing optional keys", R"("polygon":[],"cutLines":[{"p1":{"x":1.0,"y":2.0},"p2":{"x":3.0,"y":4.0}}]})", true},
      {"nulls for optional keys",
       R"("polygon":[],"cutLines":[{"p1":{"x":1.0,"y":2.0},"p2":{"x":3.0,"y":4.0},"locked":null}],"zoom":null,)"
       R"("panEnabled":null,"pinned":null})",
       true},
      {"an integer zoom", R"("polygon":[],"cutLines":[],"zoom":2})", true},
      {"other keys are ignored", R"("polygon":[],"cutLines":[],"colour":"red"})", true},
      {"an integer coordinate", R"("polygon":[{"x":5,"y":1.0}],"cutLines":[]})", false},
      {"an integer line end", R"("polygon":[],"cutLines":[{"p1":{"x":1,"y":2.0},"p2":{"x":3.0,"y":4.0}}]})", false},
      {"a coordinate too large to hold", R"("polygon":[{"x":1e400,"y":1.0}],"cutLines":[]})", false},
      {"a text for a coordinate", R"("polygon":[{"x":"1.0","y":1.0}],"cutLines":[]})", false},
      {"a line without its second end", R"("polygon":[],"cutLines":[{"p1":{"x":1.0,"y":2.0}}]})", false},
      {"a line that is a list", R"("polygon":[],"cutLines":[[1.0,2.0]]})", false},
      {"\"locked\" as a number", R"("polygon":[],"cutLines":[{"p1":{"x":1.0,"y":2.0},"p2":{"x":3.0,"y":4.0},"locked":1}]})", false},
      {"\"pinned\" as a text", R"("polygon":[],"cutLines":[],"pinned":"yes"})", false},
      {"\"zoom\" as a text", R"("polygon":[],"cutLines":[],"zoom":"2"})", false},
      {"no cut lines key", R"("polygon":[]})", false},
      {"a polygon that is an object", R"("polygon":{},"cutLines":[]})", false},
  };
  for (const Case& c : cases) {
    QString error;
    const auto project = BatwaraProject::decode(head + c.rest, &error);
    // The decoder's error text is printed when a case that should read does not.
    EXPECT_EQ(project.has_value(), c.reads) << c.what << ": " << error.toStdString();
    if (!c.reads) {
      EXPECT_FALSE(error.isEmpty()) << c.what;
    }
  }
  // The error pointer may be left out. Absent keys take the values of a new project: zoom 1.0 and
  // the flags off.
  const auto defaults = BatwaraProject::decode(head + R"("polygon":[],"cutLines":[{"p1":{"x":1.0,"y":2.0},"p2":{"x":3.0,"y":4.0}}]})");
  ASSERT_TRUE(defaults);
  EXPECT_EQ(defaults->zoom, 1.0);
  EXPECT_FALSE(defaults->panEnabled);
  EXPECT_FALSE(defaults->pinned);
  EXPECT_FALSE(defaults->cutLines[0].locked);
  // An integer zoom is normalised on writing: 2 comes back as 2.0, so such a file does not
  // round-trip byte for byte.
  EXPECT_EQ(BatwaraProject::decode(head + R"("polygon":[],"cutLines":[],"zoom":2})")->encode()->contains("\"zoom\":2.0"), true);

  // These fail at the root or in the head: empty text, a list, a cut-off object, a numeric id and
  // a fractional time. The last time, 18446744073709551615, is twice the qint64 maximum plus one,
  // so it must be refused rather than wrapped.
  const char* broken[] = {"", "[]", "{", R"({"id":5,"name":"n","createdAt":1,"updatedAt":2,"polygon":[],"cutLines":[]})",
                          R"({"id":"5","name":"n","createdAt":1.5,"updatedAt":2,"polygon":[],"cutLines":[]})",
                          R"({"id":"5","name":"n","createdAt":1,"updatedAt":18446744073709551615,"polygon":[],"cutLines":[]})"};
  for (const char* text : broken) EXPECT_FALSE(BatwaraProject::decode(text)) << text;
}

TEST(BatwaraProject, NumbersJsonCannotHoldAreRefusedInsteadOfWritten) {
  BatwaraProject project = BatwaraProject::create({{0, 0}, {1, 0}, {0, 1}}, 1);
  // Encoding works before the change, so the later refusal can only come from the NaN.
  ASSERT_TRUE(project.encode());
  project.cutLines.append(CutLine{{0, 0}, {std::numeric_limits<double>::quiet_NaN(), 1}});
  QString error;
  EXPECT_FALSE(project.encode(&error));
  EXPECT_FALSE(error.isEmpty());
  // Removes the line with the NaN, leaving the infinite zoom as the sole reason to refuse.
  project.cutLines.clear();
  project.zoom = std::numeric_limits<double>::infinity();
  EXPECT_FALSE(project.encode());
}

TEST(BatwaraProject, OnlyDigitIdsMayNameAFile) {
  struct Case {
    const char* id;
    bool valid;
  };
  // 9223372036854775807 is the largest qint64 and still valid, while the 20-digit number is not.
  // Signs, spaces, separators and endings are refused, and so are the Arabic-Indic digits,
  // although Unicode classes them as digits.
  const Case cases[] = {{"1718000000000", true}, {"0", true}, {"9223372036854775807", true},
                        {"", false},  {"12345678901234567890", false}, {"../1", false}, {"1/2", false},
                        {"-1", false}, {"1.json", false}, {" 1", false}, {"١٢", false}};
  // The conversion must be from UTF-8, or the non-ASCII digits would arrive as other characters
  // and test something else.
  for (const Case& c : cases) EXPECT_EQ(BatwaraProject::isValidId(QString::fromUtf8(c.id)), c.valid) << c.id;
}

}  // namespace
