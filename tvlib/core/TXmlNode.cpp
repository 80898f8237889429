// The XML tree's elements, attributes and writer.
#include "tvlib/core/TXmlNode.h"

#include <algorithm>
#include <cstring>

#include "tvlib/core/TFile.h"
#include "tvlib/core/TXmlReader.h"
#include "tvlib/core/XmlEntities.h"
#include "tvlib/core/Zxml.h"

namespace {

// The writer's text starts this large, so small documents never reallocate.
constexpr size_t kWriterReserve = 4096;
// Larger files are not read as XML documents.
constexpr int kMaxXmlFile = 64 << 20;

}  // namespace

// A read failure returns quietly and leaves the node as it was.
void TXmlNode::LoadFile(const TString& name) {
  // Plain text is read in text mode, so carriage returns never reach the parser; a ZXML
  // document must be read again in binary.
  std::string bytes;
  if (!FileReadAll(name.c_str(), kFileReadText, kMaxXmlFile, &bytes)) return;
  if (IsZxml(bytes.data(), bytes.size()) &&
      !FileReadAll(name.c_str(), kFileReadBinary, kMaxXmlFile, &bytes))
    return;
  LoadBuffer(bytes.data(), bytes.size());
}

// ZXML is inflated under the name "document", and if inflation fails nothing is parsed; nothing
// here clears the node's existing children or text first.
void TXmlNode::LoadBuffer(const void* bytes, size_t size) {
  if (!IsZxml(bytes, size)) {
    ParseXml(this, static_cast<const char*>(bytes), size);
    return;
  }
  std::string plain;
  if (InflateZxml(bytes, size, "document", &plain)) ParseXml(this, plain.data(), plain.size());
}

// A null pointer loads nothing; otherwise the text must end with a NUL, since its length comes
// from strlen.
void TXmlNode::LoadBuffer(const char* text) {
  if (text) LoadBuffer(text, std::strlen(text));
}

TXmlNode* TXmlNode::FindChild(const TString& name) const {
  for (const auto& child : mChildren)
    if (child->mName == name) return child.get();
  return nullptr;
}

// The first attribute with that name wins; `quoted`, when given, is written only on a match, and
// an absent name gives empty text.
TString TXmlNode::GetAttribute(const TString& name, unsigned char* quoted) const {
  for (const TXmlAttribute& attribute : mAttributes) {
    if (attribute.name == name) {
      if (quoted) *quoted = attribute.quoted;
      return attribute.value;
    }
  }
  return TString();
}

// Whether replaced or added, the attribute is marked quoted (1), so Write puts it in double
// quotes; new ones go at the end.
void TXmlNode::SetAttribute(const TString& name, const TString& value) {
  for (TXmlAttribute& attribute : mAttributes) {
    if (attribute.name == name) {
      attribute.value = value;
      attribute.quoted = 1;
      return;
    }
  }
  mAttributes.push_back({name, value, 1});
}

void TXmlNode::SetAttributeInt(const TString& name, int value) {
  SetAttribute(name, TString::Format("%d", value));
}

TXmlNode* TXmlNode::AddChild(const TString& name) {
  mChildren.push_back(std::make_unique<TXmlNode>(name));
  return mChildren.back().get();
}

// Every entry holding `child` is erased, which destroys that node, and scanning from the end keeps
// the indices not yet visited valid. With children A, B, C and the cursor at 2 (about to give C),
// removing A moves the cursor to 1, still on C.
void TXmlNode::RemoveChild(TXmlNode* child) {
  if (!child) return;
  for (size_t i = mChildren.size(); i-- > 0;) {
    if (mChildren[i].get() != child) continue;
    mChildren.erase(mChildren.begin() + static_cast<std::ptrdiff_t>(i));
    if (i < mCursor) --mCursor;  // the cursor stays on the child it was about to give
  }
}

// Gives the children in order from the cursor and returns false once it has passed the last one;
// both outputs are optional.
bool TXmlNode::GetNextChild(TString* name, TXmlNode** child) {
  if (mCursor >= mChildren.size()) return false;
  TXmlNode* next = mChildren[mCursor++].get();
  if (name) *name = next->mName;
  if (child) *child = next;
  return true;
}

// Successive pieces are joined with one blank, so "Hello" then "world" gives "Hello world"; a
// negative length is taken as 0.
void TXmlNode::AppendText(const char* text, int length) {
  if (mTextLength > 0) mTextLength = mText.WriteAt(mTextLength, " ", 1, true);
  mTextLength = mText.WriteAt(mTextLength, text, std::max(length, 0), true);
}

// Unlike SetAttribute, this appends even when the name already exists and keeps the caller's
// quoted flag.
void TXmlNode::AddAttribute(const TString& name, const TString& value, unsigned char quoted) {
  mAttributes.push_back({name, value, quoted});
}

TString TXmlNode::ToString() const {
  std::string out;
  out.reserve(kWriterReserve);
  Write(&out, 0);
  return TString(out.data(), static_cast<int>(out.size()));
}

// Each attribute goes on its own line four blanks deeper than the tag, children go four blanks
// deeper, and every element gets an end tag; an attribute whose quoted flag is not 1 is written
// bare.
void TXmlNode::Write(std::string* out, int indent) const {
  std::string pad(static_cast<size_t>(indent), ' ');
  *out += pad + "<" + mName.c_str();
  for (const TXmlAttribute& attribute : mAttributes) {
    *out += "\n" + pad + "    ";
    AppendEscapedXml(out, attribute.name.c_str());
    *out += "=";
    if (attribute.quoted == 1) *out += "\"";
    AppendEscapedXml(out, attribute.value.c_str());
    if (attribute.quoted == 1) *out += "\"";
  }
  *out += ">\n";
  if (mTextLength != 0) {
    *out += pad;
    AppendEscapedXml(out, mText.c_str());
    *out += "\n";
  }
  for (const auto& child : mChildren) child->Write(out, indent + 4);
  *out += pad + "</";
  AppendEscapedXml(out, mName.c_str());
  *out += ">\n";
}
