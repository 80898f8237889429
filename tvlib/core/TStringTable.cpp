// The string table: loading the workbook and filling in arguments.
#include "tvlib/core/TStringTable.h"

#include <string>
#include <string_view>

#include "tvlib/core/DebugLog.h"
#include "tvlib/core/TFile.h"
#include "tvlib/core/XmlEntities.h"
#include "tvlib/core/Zxml.h"

namespace {

constexpr char kMissing[] = "#####";
// The size limit handed to FileReadAll: 64 << 20 is 67,108,864 bytes.
constexpr int kMaxWorkbook = 64 << 20;

// The character data of the first "<Data" cell at or after `from` and before `rowEnd`;
// `next` receives where the following cell is searched (npos when there was no cell). Every
// search stays inside the row, so a workbook of many rows without cells loads in linear time.
std::string Cell(std::string_view text, size_t from, size_t rowEnd, size_t* next) {
  *next = std::string_view::npos;
  const std::string_view row = text.substr(0, rowEnd);
  size_t data = row.find("<Data", from);
  if (data == std::string_view::npos) return {};
  size_t open = row.find('>', data);
  if (open == std::string_view::npos) return {};
  // The cell text ends at the next "<", normally the one of "</Data>", so `<Data
  // ss:Type="String">A &amp; B</Data>` gives "A & B". With no "<" left, the text runs to the row's
  // end and `next` lands past the row, so a second search there finds nothing.
  size_t close = row.find('<', open + 1);
  size_t end = close == std::string_view::npos ? row.size() : close;
  *next = end + 1;
  return DecodeXmlEntities(text.substr(open + 1, end - open - 1));
}

bool IsDigits(const std::string& s) {
  if (s.empty()) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

}  // namespace

// Clearing first means a file that cannot be read leaves the table empty.
bool TStringTable::Load(const TString& name) {
  mStrings.clear();
  std::string bytes;
  if (!FileReadAll(name.c_str(), kFileReadBinary, kMaxWorkbook, &bytes)) return false;
  LoadBuffer(bytes.data(), bytes.size());
  return true;
}

void TStringTable::LoadBuffer(const char* bytes, size_t size) {
  mStrings.clear();
  std::string plain;
  std::string_view text(bytes, size);
  if (IsZxml(bytes, size)) {
    // ZXML is inflated under the name "strings"; when that fails the table stays empty.
    if (!InflateZxml(bytes, size, "strings", &plain)) return;
    text = plain;
  }
  // A row runs from one "<Row" to the next or to the end of the text; the search starts four bytes
  // on so the current "<Row" is not found again.
  size_t row = text.find("<Row");
  while (row != std::string_view::npos) {
    size_t nextRow = text.find("<Row", row + 4);
    size_t rowEnd = nextRow == std::string_view::npos ? text.size() : nextRow;
    size_t after = 0;
    std::string label = Cell(text, row, rowEnd, &after);
    std::string value;
    // The second cell is searched for only when the first one was found.
    if (after != std::string_view::npos && after < text.size())
      value = Cell(text, after + 1, rowEnd, &after);
    // A later row with the same label replaces an earlier one, and a row without cells stores the
    // empty label.
    mStrings[TString(label.c_str())] = value.c_str();
    row = nextRow;
  }
}

TString TStringTable::GetString(const TString& label, const TString& a1, const TString& a2,
                                const TString& a3, const TString& a4, const TString& a5) const {
  const TString* arguments[] = {&a1, &a2, &a3, &a4, &a5};
  // Appends another label's text unexpanded; false when that label is missing, which turns the
  // whole result into "#####".
  auto lookup = [&](const std::string& key, std::string* out) {
    auto found = mStrings.find(TString(key.c_str()));
    if (found == mStrings.end()) return false;
    *out += found->second.c_str();
    return true;
  };
  auto found = mStrings.find(label);
  bool ok = found != mStrings.end();
  std::string result;
  std::string_view text = ok ? found->second.c_str() : "";
  for (size_t i = 0; ok && i < text.size();) {
    if (text[i] != '%') {
      result.push_back(text[i++]);
      continue;
    }
    // The placeholder name is the text between this "%" and the next one, or up to the end when no
    // "%" follows.
    size_t close = text.find('%', i + 1);
    size_t end = close == std::string_view::npos ? text.size() : close;
    std::string name(text.substr(i + 1, end - i - 1));
    if (name.empty()) {
      result.push_back('%');
    } else if (IsDigits(name)) {
      // Leading zeros count for nothing: "%01%" is "%1%".
      const size_t first = name.find_first_not_of('0');
      // Only a single significant digit counts: "%12%" and "%0%" give 0 and fail, "%3%" gives 3.
      int n = first == std::string::npos || name.size() - first > 1 ? 0 : name[first] - '0';
      if (n < 1 || n > 5) {
        ok = false;
        break;
      }
      std::string argument = arguments[n - 1]->c_str();
      // An argument "%%" gives "%", "%label%" gives that label's text, any other argument starting
      // with "%" (such as "%" or "%x") fails, and anything else is copied as it is.
      if (argument == "%%")
        result.push_back('%');
      else if (argument.size() > 2 && argument.front() == '%' && argument.back() == '%')
        ok = lookup(argument.substr(1, argument.size() - 2), &result);
      else if (!argument.empty() && argument[0] == '%')
        ok = false;
      else
        result += argument;
    } else {
      // A non-numeric name such as "%title%" is replaced by the text of the label "title".
      ok = lookup(name, &result);
    }
    // An unclosed "%" goes on with the character after it as ordinary text.
    i = close == std::string_view::npos ? i + 1 : close + 1;
  }
  if (ok) return result.c_str();
  DebugLog(" ##### : Missing string for label '%s'", label.c_str());
  return kMissing;
}
