/*
 * Runs expat over an XML text and passes its events to the delegator as they occur, building no
 * tree. parse() reads the file whole and hands it to parseString(), which does the work. Events
 * are delivered before the rest of the text has been checked, so a delegator may have seen part of
 * a document for which the answer is false.
 */
#include "engine/platform/SAXParser.h"

#include <expat.h>
#include <strings.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <optional>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace tl {
namespace {

struct ParseContext {
  SAXParser* parser;
  SAXDelegator* delegator;
};

void XMLCALL onStart(void* userData, const XML_Char* name, const XML_Char** attributes) {
  auto* context = static_cast<ParseContext*>(userData);
  context->delegator->startElement(context->parser, name, attributes);
}

void XMLCALL onEnd(void* userData, const XML_Char* name) {
  auto* context = static_cast<ParseContext*>(userData);
  context->delegator->endElement(context->parser, name);
}

// The text is not null-terminated, so `length` must be respected, and expat may split one run of
// text over several calls.
void XMLCALL onText(void* userData, const XML_Char* text, int length) {
  auto* context = static_cast<ParseContext*>(userData);
  context->delegator->textHandler(context->parser, text, length);
}

struct ExpatDeleter {
  void operator()(XML_Parser parser) const { XML_ParserFree(parser); }
};

// expat takes lengths as int; big documents are fed in pieces.
constexpr size_t kChunk = 1 << 20;

}  // namespace

// Only checks the name and stores nothing; parseString() uses UTF-8 whatever was asked for here.
bool SAXParser::init(const char* encoding) {
  bool supported = encoding && (strcasecmp(encoding, "UTF-8") == 0 || strcasecmp(encoding, "UTF8") == 0);
  if (!supported) TL_LOG_WARN(std::string("xml: unsupported encoding ") + (encoding ? encoding : "(null)"));
  return supported;
}

bool SAXParser::parse(const std::string& fullPath) {
  std::optional<std::string> text = FileUtils::readWholeFile(fullPath);
  if (!text) {
    TL_LOG_WARN("xml: cannot read \"" + fullPath + "\"");
    return false;
  }
  return parseString(*text);
}

bool SAXParser::parseString(const std::string& xml) {
  std::unique_ptr<XML_ParserStruct, ExpatDeleter> parser(XML_ParserCreate("UTF-8"));
  if (!parser) {
    TL_LOG_ERROR("xml: cannot create a parser");
    return false;
  }
  // May live on the stack because the handlers run only inside XML_Parse below.
  ParseContext context{this, delegator_};
  // Without a delegator the text is still parsed, which checks that it is well-formed.
  if (delegator_) {
    XML_SetUserData(parser.get(), &context);
    XML_SetElementHandler(parser.get(), onStart, onEnd);
    XML_SetCharacterDataHandler(parser.get(), onText);
  }

  size_t offset = 0;
  for (;;) {
    size_t length = std::min(kChunk, xml.size() - offset);
    // Expat must be told which piece is final. With 2.5 MiB the pieces are 1, 1 and 0.5 MiB, the
    // third being last. An empty string makes one final call of length 0, which expat reports as
    // an error because there is no root element.
    bool last = offset + length == xml.size();
    if (XML_Parse(parser.get(), xml.data() + offset, static_cast<int>(length), last ? XML_TRUE : XML_FALSE) ==
        XML_STATUS_ERROR) {
      TL_LOG_WARN(std::string("xml: ") + XML_ErrorString(XML_GetErrorCode(parser.get())) + " at line " +
                  std::to_string(XML_GetCurrentLineNumber(parser.get())) + ", column " +
                  std::to_string(XML_GetCurrentColumnNumber(parser.get())));
      return false;
    }
    offset += length;
    if (last) return true;
  }
}

}  // namespace tl
