/*
 * Checks a SAX parser through the callbacks it makes: a recorder set as the delegator turns start,
 * end and text events into lines, and the tests compare them with an expected list. Parsing
 * answers a bool, and events delivered before a fault stay in the record. Tests that provoke
 * failures hold a LogCapture, which diverts log messages from the previous sink while it lives.
 * Further tests cover encodings, entity expansion, large input, files and a parser without a
 * delegator.
 */
#include "engine/platform/SAXParser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/engine/platform/LogCapture.h"
#include "tests/engine/platform/TempFolder.h"

namespace tl {
namespace {

// Records the callbacks as one line each: "<name a=1 b=2>", "</name>", "text:...".
class Recorder : public SAXDelegator {
 public:
  void startElement(void*, const char* name, const char** attributes) override {
    std::string line = std::string("<") + name;
    // Names and values alternate in one flat array that ends with a null name, hence the step of
    // two; a null array counts as no attributes. For l='98' name="M" the loop appends " l=98" and
    // then " name=M".
    for (const char** a = attributes; a && *a; a += 2) line += std::string(" ") + a[0] + "=" + a[1];
    events.push_back(line + ">");
  }
  void endElement(void*, const char* name) override { events.push_back(std::string("</") + name + ">"); }
  void textHandler(void*, const char* text, int length) override {
    // Consecutive pieces of one text run are joined so the record does not depend on expat's buffering.
    std::string piece(text, static_cast<size_t>(length));
    // Text is joined only while no element event lies in between; a tag line at the back forces a
    // new text entry.
    if (!events.empty() && events.back().starts_with("text:"))
      events.back() += piece;
    else
      events.push_back("text:" + piece);
  }
  std::vector<std::string> events;
};

TEST(SAXParserTest, OnlyUtf8IsSupported) {
  test::LogCapture log;
  SAXParser parser;
  EXPECT_TRUE(parser.init("UTF-8"));
  EXPECT_TRUE(parser.init("utf-8"));
  EXPECT_FALSE(parser.init("ISO-8859-1"));
  EXPECT_FALSE(parser.init(nullptr));
}

TEST(SAXParserTest, DeliversElementsAttributePairsAndTextInDocumentOrder) {
  Recorder recorder;
  SAXParser parser;
  parser.setDelegator(&recorder);
  ASSERT_TRUE(parser.parseString(
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<reg><world name=\"W &amp; co\"/><map l='98' name=\"M\" s=\"120\">x&lt;y</map><empty></empty></reg>"));
  const std::vector<std::string> expected = {"<reg>",    "<world name=W & co>",
                                             "</world>", "<map l=98 name=M s=120>",
                                             "text:x<y", "</map>",
                                             "<empty>",  "</empty>",
                                             "</reg>"};
  EXPECT_EQ(recorder.events, expected);
}

TEST(SAXParserTest, MalformedDocumentFailsAfterReportingItsWellFormedPrefix) {
  struct Case {
    const char* name;
    std::string xml;
    std::vector<std::string> prefix;
  };
  // The binary case passes its length, 6, because the string would otherwise stop at the zero byte
  // after "<a>". Each prefix shows where parsing stopped: with the mismatched tag, <b> has been
  // reported before </a> turns out wrong.
  const Case cases[] = {
      {"unclosed root", "<a><b/>", {"<a>", "<b>", "</b>"}},
      {"mismatched tag", "<a><b></a>", {"<a>", "<b>"}},
      {"bad attribute", "<a><b x=1/></a>", {"<a>"}},
      {"two roots", "<a/><b/>", {"<a>", "</a>"}},
      {"empty", "", {}},
      {"binary", std::string("<a>\0\xFF\xFE", 6), {"<a>"}},
      {"undefined entity", "<a>&nope;</a>", {"<a>"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    test::LogCapture log;
    Recorder recorder;
    SAXParser parser;
    parser.setDelegator(&recorder);
    EXPECT_FALSE(parser.parseString(c.xml));
    EXPECT_EQ(recorder.events, c.prefix);
  }
}

TEST(SAXParserTest, EntityExpansionBombIsRejected) {
  std::string xml = "<?xml version=\"1.0\"?><!DOCTYPE b [<!ENTITY a0 \"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa\">";
  // Each entity from a1 to a11 refers ten times to the one before it, so this short document would
  // expand &a11; to 10^11 copies of a0's text.
  for (int i = 1; i < 12; ++i)
    xml += "<!ENTITY a" + std::to_string(i) + " \"" + [&] {
      std::string refs;
      for (int k = 0; k < 10; ++k) refs += "&a" + std::to_string(i - 1) + ";";
      return refs;
    }() + "\">";
  xml += "]><b>&a11;</b>";
  test::LogCapture log;
  Recorder recorder;
  SAXParser parser;
  parser.setDelegator(&recorder);
  EXPECT_FALSE(parser.parseString(xml));
}

TEST(SAXParserTest, LargeDocumentsAreFedInPieces) {
  // More than one feeding chunk, with an element straddling every boundary.
  std::string xml = "<r>";
  // The elements come to about 2.9 million bytes, and their length changes with the digits of
  // their number.
  const int count = 200000;
  for (int i = 0; i < count; ++i) xml += "<m s=\"" + std::to_string(i) + "\"/>";
  xml += "</r>";
  struct Counter : SAXDelegator {
    void startElement(void*, const char*, const char** attributes) override {
      // The root has no attributes, so its first slot is null and it only raises starts to 1.
      // After that the element numbered n must arrive when starts is n + 1: s="2" needs starts at
      // 3. A lost, repeated or reordered element breaks the match.
      if (attributes[0] && std::stoi(attributes[1]) == starts - 1) ++ordered;
      ++starts;
    }
    void endElement(void*, const char*) override {}
    void textHandler(void*, const char*, int) override {}
    int starts = 0;
    int ordered = 0;
  } counter;
  SAXParser parser;
  parser.setDelegator(&counter);
  ASSERT_TRUE(parser.parseString(xml));
  EXPECT_EQ(counter.starts, count + 1);
  EXPECT_EQ(counter.ordered, count);
}

TEST(SAXParserTest, ParsesAFileByPathAndFailsOnAMissingOne) {
  test::TempFolder folder;
  std::string path = folder.write("reg.xml", "<r><world name=\"A\"/></r>");
  Recorder recorder;
  SAXParser parser;
  parser.setDelegator(&recorder);
  EXPECT_TRUE(parser.parse(path));
  EXPECT_EQ(recorder.events, (std::vector<std::string>{"<r>", "<world name=A>", "</world>", "</r>"}));

  test::LogCapture log;
  EXPECT_FALSE(parser.parse(folder.file("missing.xml")));
  // A folder exists but is no document, so this is a different failure from the missing file
  // above.
  EXPECT_FALSE(parser.parse(folder.path()));
}

TEST(SAXParserTest, ParsesWithoutADelegator) {
  SAXParser parser;
  EXPECT_TRUE(parser.parseString("<a><b/></a>"));
  test::LogCapture log;
  EXPECT_FALSE(parser.parseString("<a>"));
}

}  // namespace
}  // namespace tl
