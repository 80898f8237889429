// Filling the more-games panel from its document and opening its links.
#include "tvlib/ui/TXSellWindow.h"

#include <string>

#include "tvlib/core/TFile.h"
#include "tvlib/core/TFileData.h"
#include "tvlib/core/TPlatform.h"
#include "tvlib/core/TXmlNode.h"
#include "tvlib/ui/TText.h"
#include "tvlib/ui/TWindowManager.h"

namespace {

// Fills a TXSellWindow from an XML document. SetupXSell reads the file, and ReadXSellDocument
// writes each gameinfo entry's description into the matching numbered text window and stores the
// entry's link. It then hides the unused numbered windows and recentres the buttons and logos.
// mLinks keeps the site link at index 0 and entry links at 1 to kEntries, and LaunchGameLink opens
// one of them through the platform. The constructor binds the script functions only when both a
// manager and a window script exist.
constexpr char kDocument[] = "xsell/xsell.xml";
// A panel of seven entries is a few kilobytes; anything near this is not its document.
constexpr int kMaxDocument = 1 << 20;
// Windows named with a number run to 8: one past the entries the panel holds.
constexpr int kNamedEntries = 8;

void Hide(TWindow* window) {
  if (window) window->ClearFlags(kWindowVisible);
}

TText* FindText(TWindow* root, const TString& name) {
  return TText::CastToText(root->FindChild(name, -1));
}

// Moves the window so that its centre lies where its top-left corner was.
void CentreOnCorner(TWindow* window) {
  if (!window) return;
  const TRect& rect = window->GetRect();
  // E.g. a 40 by 20 window at (100, 50) moves to (80, 40).
  window->SetPosition(rect.left - window->GetWidth() / 2, rect.top - window->GetHeight() / 2);
}

}  // namespace

TXSellWindow::TXSellWindow() {
  if (TWindowManager* manager = TWindowManager::Get()) {
    if (TWindowScript* script = manager->GetWindowScript()) {
      BindScriptFunctions(script->GetState());
    }
  }
}

void TXSellWindow::SetupXSell() {
  std::string bytes;
  // A failed or oversized read leaves an empty buffer, which still goes through ReadXSellDocument
  // so the numbered windows are hidden and items recentred.
  if (!FileReadAll(kDocument, kFileReadBinary, kMaxDocument, &bytes)) bytes.clear();
  ReadXSellDocument(bytes.data(), bytes.size());
}

void TXSellWindow::ReadXSellDocument(const char* bytes, size_t size) {
  TXmlNode document;
  document.LoadBuffer(bytes, size);
  // When no xsell element is found, entries stays 0 and every numbered window from 1 to 8 is
  // hidden below.
  int entries = 0;
  if (TXmlNode* xsell = document.FindChild("xsell")) {
    TString name;
    TXmlNode* child = nullptr;
    xsell->ResetChildIterator();
    while (xsell->GetNextChild(&name, &child)) {
      // Other child names are skipped, as are gameinfo children after the seventh; entries counts
      // from 1 to match window names and mLinks indices.
      if (name != "gameinfo" || entries == kEntries) continue;
      ++entries;
      if (TText* text = FindText(this, TString::Format("descrip%d", entries))) {
        TString description = child->GetAttribute("description");
        const TString linkText = child->GetAttribute("linktext");
        // The link text becomes an anchor whose id names the entry's button, e.g. entry 3 gets id
        // xsellbutton3.
        if (linkText.Length() != 0) {
          description = description + " <u><font color=\"003cff\"><a id='" +
                        TString::Format("xsellbutton%d", entries) + "'>" + linkText +
                        "</a></font></u>";
        }
        text->SetText(description);
      }
      // The link is stored even when the entry has no description window.
      mLinks[static_cast<size_t>(entries)] = child->GetAttribute("link");
    }
    if (TXmlNode* site = xsell->FindChild("sitelink")) {
      mLinks[0] = site->GetAttribute("link");
    } else {
      // Without a sitelink element mLinks[0] keeps its earlier value and the gamesite window is
      // hidden.
      Hide(FindChild("gamesite", -1));
    }
    if (TXmlNode* centre = xsell->FindChild("centertext")) {
      if (TText* text = FindText(this, "centertext1")) text->SetText(centre->GetAttribute("text1"));
      if (TText* text = FindText(this, "centertext2")) text->SetText(centre->GetAttribute("text2"));
    }
  }
  // Hides every numbered window after the filled ones, through 8; e.g. 5 entries hides 6, 7 and 8.
  for (int i = entries + 1; i <= kNamedEntries; ++i) {
    Hide(FindChild(TString::Format("descrip%d", i), -1));
    Hide(FindChild(TString::Format("xsellbutton%d", i), -1));
  }
  // Buttons 1 to kEntries are recentred whether hidden or not; each shift is relative to the
  // current position, so every call of ReadXSellDocument moves them again.
  for (int i = 1; i <= kEntries; ++i) {
    CentreOnCorner(FindChild(TString::Format("xsellbutton%d", i), -1));
  }
  for (const char* logo : {"sitelogo", "tarvolenlogo", "gamesite"}) {
    CentreOnCorner(FindChild(logo, -1));
  }
}

void TXSellWindow::LaunchGameLink(int index) {
  // Index 0 is the site link and 1 to kEntries are entry links; any other index opens nothing.
  if (index < 0 || index > kEntries) return;
  if (TPlatform* platform = TPlatform::GetInstance()) {
    platform->OpenUrl(mLinks[static_cast<size_t>(index)]);
  }
}
