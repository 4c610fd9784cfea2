// Documents and views as the host editor keeps them: one Scintilla document
// per file, swapped into its view with SCI_SETDOCPOINTER.

#include "testhost/HostImpl.h"

#include "plugin/HostMessages.h"

#include <ILexer.h>
#include <Lexilla.h>
#include <Scintilla.h>

#include <algorithm>

namespace TarvimoTestHost {

using namespace TarvimoNpp;

namespace {

constexpr int bookmarkMarker = 20;

constexpr const char* cppKeywords =
    "auto bool break case char class const continue default delete do double else enum extern false float for "
    "if inline int long namespace new nullptr private protected public return short signed sizeof static "
    "struct switch template this true typedef unsigned using virtual void while";

// Packs a colour as Scintilla expects it, red in the lowest byte: (80, 130, 255) becomes 0xFF8250.
int Colour(int red, int green, int blue) {
    return red | (green << 8) | (blue << 16);
}

} // namespace

void StandInHost::Impl::SetUpEditor(HWND editor) {
    Sci(editor, SCI_SETCODEPAGE, SC_CP_UTF8);
    Sci(editor, SCI_STYLESETFONT, STYLE_DEFAULT, reinterpret_cast<LPARAM>("Courier New"));
    Sci(editor, SCI_STYLESETSIZE, STYLE_DEFAULT, 10);
    // Copies STYLE_DEFAULT into the other styles, so the font and size must be set before it and
    // the individual colours after it; run later, it would wipe them.
    Sci(editor, SCI_STYLECLEARALL);
    // Line numbers, then the bookmark margin showing marker 20 only.
    Sci(editor, SCI_SETMARGINTYPEN, 0, SC_MARGIN_NUMBER);
    Sci(editor, SCI_SETMARGINWIDTHN, 0, 44);
    Sci(editor, SCI_SETMARGINTYPEN, 1, SC_MARGIN_SYMBOL);
    // The mask has one bit per marker number, here bit 20, so other markers do not show in this
    // margin.
    Sci(editor, SCI_SETMARGINMASKN, 1, 1 << bookmarkMarker);
    Sci(editor, SCI_SETMARGINWIDTHN, 1, 16);
    Sci(editor, SCI_SETMARGINSENSITIVEN, 1, 1);
    Sci(editor, SCI_MARKERDEFINE, bookmarkMarker, SC_MARK_BOOKMARK);
    Sci(editor, SCI_MARKERSETFORE, bookmarkMarker, Colour(0, 0, 128));
    Sci(editor, SCI_MARKERSETBACK, bookmarkMarker, Colour(80, 130, 255));
    // Colours of the cpp lexer's main styles.
    Sci(editor, SCI_STYLESETFORE, 1, Colour(0, 128, 0));   // comment
    Sci(editor, SCI_STYLESETFORE, 2, Colour(0, 128, 0));   // line comment
    Sci(editor, SCI_STYLESETFORE, 4, Colour(255, 128, 0)); // number
    Sci(editor, SCI_STYLESETFORE, 5, Colour(0, 0, 255));   // keyword
    Sci(editor, SCI_STYLESETBOLD, 5, 1);
    Sci(editor, SCI_STYLESETFORE, 6, Colour(128, 128, 128)); // string
    Sci(editor, SCI_STYLESETFORE, 9, Colour(128, 64, 0));    // preprocessor
}

// Returns a borrowed pointer, valid until Close erases the document, or null when no path matches
// exactly, case included.
Document* StandInHost::Impl::Find(const std::wstring& path) const {
    for (const auto& document : documents) {
        if (document->path == path)
            return document.get();
    }
    return nullptr;
}

bool StandInHost::Impl::ViewHasDocuments(View view) const {
    return std::any_of(documents.begin(), documents.end(),
                       [view](const std::unique_ptr<Document>& d) { return d->view == view; });
}

// Caret, anchor and scroll position belong to the view, not to the Scintilla document, so they
// must be read before SCI_SETDOCPOINTER replaces what is shown. Does nothing when the view has no
// recorded document.
void StandInHost::Impl::SaveViewState(View view) {
    Document* shown = Find(active[static_cast<int>(view)]);
    if (!shown)
        return;
    shown->caret = Sci(view, SCI_GETCURRENTPOS);
    shown->anchor = Sci(view, SCI_GETANCHOR);
    shown->firstVisibleLine = Sci(view, SCI_GETFIRSTVISIBLELINE);
}

// Swaps the document into its own view and restores its saved selection. Neither currentView nor
// the plug-in's notifications are touched; that is left to the callers.
void StandInHost::Impl::ShowInView(Document& document) {
    const int v = static_cast<int>(document.view);
    if (active[v] == document.path)
        return;
    SaveViewState(document.view);
    Sci(document.view, SCI_SETDOCPOINTER, 0, document.doc);
    Sci(document.view, SCI_SETSEL, static_cast<WPARAM>(document.anchor), document.caret);
    // Comes after the selection, because SCI_SETSEL scrolls the caret into view and would override
    // the restored scroll position.
    Sci(document.view, SCI_SETFIRSTVISIBLELINE, static_cast<WPARAM>(document.firstVisibleLine));
    active[v] = document.path;
}

// A path already open is only activated, and its spec's text is ignored. Otherwise the
// notifications run in the order before-open, opened, activated, with the record listed in
// documents before the second one, so that a lookup made in response finds it.
void StandInHost::Impl::OpenDocument(const DocumentSpec& spec) {
    if (Find(spec.path)) {
        Activate(spec.path);
        return;
    }
    HWND main = window.Hwnd();
    auto document = std::make_unique<Document>();
    document->path = spec.path;
    document->language = spec.language;
    document->view = spec.view;
    document->bufferId = nextBufferId++;
    Notify(NPPN_FILEBEFOREOPEN, main, document->bufferId);

    const View view = spec.view;
    // The new document starts with one reference, held by this record until Close releases it;
    // showing it in a view adds the view's own. That is why it survives being swapped out.
    document->doc = Sci(view, SCI_CREATEDOCUMENT, 0, SC_DOCUMENTOPTION_DEFAULT);
    SaveViewState(view);
    Sci(view, SCI_SETDOCPOINTER, 0, document->doc);
    // The lexer belongs to the document and goes with it from view to view.
    const bool cpp = spec.language == Language::Cpp;
    Sci(view, SCI_SETILEXER, 0, reinterpret_cast<LPARAM>(CreateLexer(cpp ? "cpp" : "null")));
    if (cpp)
        Sci(view, SCI_SETKEYWORDS, 0, reinterpret_cast<LPARAM>(cppKeywords));
    Sci(view, SCI_APPENDTEXT, spec.bytes.size(), reinterpret_cast<LPARAM>(spec.bytes.data()));
    // Loading the text counts as an edit. Emptying the undo history keeps undo from removing the
    // text, and the save point marks the document as unmodified.
    Sci(view, SCI_EMPTYUNDOBUFFER);
    Sci(view, SCI_SETSAVEPOINT);
    Sci(view, SCI_GOTOPOS, 0);
    active[static_cast<int>(view)] = spec.path;
    // Copied first, since the move on the next line leaves document null.
    const UINT_PTR id = document->bufferId;
    documents.push_back(std::move(document));
    Notify(NPPN_FILEOPENED, main, id);

    currentView = view;
    Layout();
    UpdateTitle();
    Notify(NPPN_BUFFERACTIVATED, main, id);
}

bool StandInHost::Impl::Activate(const std::wstring& path) {
    Document* document = Find(path);
    if (!document)
        return false;
    // Compared before ShowInView, which overwrites active. Activating the document already current
    // in its view thus succeeds without a second notification.
    const bool changed = currentView != document->view || active[static_cast<int>(document->view)] != path;
    ShowInView(*document);
    currentView = document->view;
    if (changed) {
        UpdateTitle();
        Notify(NPPN_BUFFERACTIVATED, window.Hwnd(), document->bufferId);
    }
    return true;
}

// Removes the document, picks what its view shows next and drops the record's reference. Returns
// false for an unknown path.
bool StandInHost::Impl::Close(const std::wstring& path) {
    auto it = std::find_if(documents.begin(), documents.end(),
                           [&](const std::unique_ptr<Document>& d) { return d->path == path; });
    if (it == documents.end())
        return false;
    HWND main = window.Hwnd();
    // The values needed further down are copied because the erase destroys the record.
    const UINT_PTR id = (*it)->bufferId;
    const View view = (*it)->view;
    const intptr_t doc = (*it)->doc;
    Notify(NPPN_FILEBEFORECLOSE, main, id);
    const bool wasShown = active[static_cast<int>(view)] == path;
    documents.erase(it);
    bool activated = false;
    if (wasShown) {
        // Cleared so that SaveViewState finds no closed document to save into when the next one is
        // shown.
        active[static_cast<int>(view)].clear();
        Document* next = nullptr;
        // Without a break the last match wins: with A, B and C in this view, closing C shows B,
        // and closing A shows C.
        for (const auto& d : documents) {
            if (d->view == view)
                next = d.get();
        }
        if (next) {
            ShowInView(*next);
            // Closing a document in the view that is not current changes that view's content but
            // not the active document, so no activation is announced.
            activated = currentView == view;
        } else if (view == View::Main) {
            // The host never leaves its main view without a document.
            Sci(view, SCI_RELEASEDOCUMENT, 0, doc);
            Notify(NPPN_FILECLOSED, main, id);
            // OpenDocument does the layout, title and activation itself, hence the early return.
            // The view's own reference keeps the old document alive until this call swaps it out.
            OpenDocument({L"new " + std::to_wstring(++untitledCount), "", Language::Plain, View::Main});
            return true;
        } else {
            // A null pointer gives the view a fresh empty document and drops its hold on the
            // closed one. The second view may stay empty, so the main view becomes current.
            Sci(view, SCI_SETDOCPOINTER, 0, 0);
            if (currentView == View::Second) {
                currentView = View::Main;
                activated = true;
            }
        }
    }
    // The release can go through either editor, as the reference belongs to no particular view.
    Sci(editors[0], SCI_RELEASEDOCUMENT, 0, doc);
    Notify(NPPN_FILECLOSED, main, id);
    Layout();
    UpdateTitle();
    if (activated) {
        if (Document* now = Find(ActivePath()))
            Notify(NPPN_BUFFERACTIVATED, main, now->bufferId);
    }
    return true;
}

} // namespace TarvimoTestHost
