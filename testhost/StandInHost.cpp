/*
 * Runs a window with a toolbar, two Scintilla views with tab bars, a hidden editor and a docking
 * pane, loads a plug-in into it and records what passes between them. Start builds the windows,
 * loads the plug-in, opens the documents and then announces that it is ready; Exit takes this down
 * in a fixed order. What reaches the main window goes through HandleMessage, which answers host
 * messages, runs commands and hands notifications on through BeNotified. Sci, PluginCall and
 * EditorSubclass share hostDepth, which tells the host's own editor messages from the plug-in's.
 * Posted messages wait until the owner calls one of the pump methods.
 */
#include "testhost/StandInHost.h"

#include "testhost/HostImpl.h"
#include "testhost/PngWriter.h"

#include "plugin/HostMessages.h"

#include <Scintilla.h>

#include <shlobj.h>

#include <algorithm>

namespace TarvimoTestHost {

using namespace TarvimoNpp;

namespace {

constexpr int mainEditorId = 101;
constexpr int secondEditorId = 102;
constexpr int hiddenEditorId = 103;
constexpr int toolbarId = 104;
// The second tab bar gets mainTabsId + 1, so 106 is taken as well.
constexpr int mainTabsId = 105;
constexpr int tabHeight = 24;
// Posted by PostCommand, with the command's index in wParam.
constexpr UINT WM_APP_RUNCOMMAND = WM_APP + 1;

std::wstring DefaultConfigDir() {
    wchar_t appData[MAX_PATH] = {};
    // Without an application data folder the result is empty, not a failure.
    if (FAILED(SHGetFolderPathW(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, appData)))
        return L"";
    return std::wstring(appData) + L"\\TarvimoTestHost\\plugins\\config";
}

// Records what reaches a view from outside the host.
LRESULT CALLBACK EditorSubclass(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR viewIndex,
                                DWORD_PTR refData) noexcept {
    // refData is the Impl that installed the subclass; viewIndex serves both as the subclass id
    // and as the index into editorLog.
    auto* host = reinterpret_cast<StandInHost::Impl*>(refData);
    // Messages from 2000 to 4999 are of interest, and those only while hostDepth is 0: Sci raises
    // it around the host's own messages. Calls through Scintilla's direct function bypass window
    // procedures and do not show up here.
    if (msg >= 2000 && msg < 5000 && host->hostDepth == 0) {
        auto& log = host->editorLog[viewIndex];
        if (log.size() < logLimit) {
            // The function is noexcept, so a failed allocation would end the process if it got
            // out. Here it costs one record, and the message still reaches the editor.
            try {
                log.push_back({msg, wParam, lParam, FromOtherThread()});
            } catch (...) {
            }
        }
    }
    // A subclass has to be removed before its window is gone, and this is the last message the
    // window gets.
    if (msg == WM_NCDESTROY)
        RemoveWindowSubclass(hwnd, &EditorSubclass, viewIndex);
    return DefSubclassProc(hwnd, msg, wParam, lParam);
}

} // namespace

// ---------------------------------------------------------------------------
// The main window
// ---------------------------------------------------------------------------

bool HostWindow::Create(int width, int height) {
    // The style has no WS_VISIBLE: Start shows the window if options.show is set, and SavePng
    // shows it in any case.
    CreateWindowOf(L"TarvimoTestHostMain", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 0, nullptr, 0, 0, width, height,
                   L"Stand-in host");
    return Hwnd() != nullptr;
}

LRESULT HostWindow::HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
    StandInHost::Impl& host = host_;
    // Tested before the switch, so a message number in the host's ranges ends here even if
    // AnswerHostMessage has no case for it; it then gets FALSE and not the default handling.
    if (host.IsHostMessage(msg))
        return host.AnswerHostMessage(msg, wParam, lParam);
    switch (msg) {
    case WM_SIZE:
        host.Layout();
        return 0;
    case WM_COMMAND: {
        const int id = LOWORD(wParam);
        // The id FirstCommandId + 2 gives index 2. Lower ids give a negative index and, like those
        // past the last command, go to DefWindowProcW.
        const int index = id - FirstCommandId;
        if (index >= 0 && index < static_cast<int>(host.commandFunctions.size())) {
            host.RunCommand(index);
            return 0;
        }
        break;
    }
    case WM_NOTIFY: {
        auto* header = reinterpret_cast<NMHDR*>(lParam);
        if (!header)
            return 0;
        // Counts for the two views alone; an update from the hidden editor goes to the plug-in but
        // not into these counters.
        for (int v = 0; v < 2; v++) {
            if (header->hwndFrom == host.editors[v] && header->code == SCN_UPDATEUI)
                host.updateUiSent[v]++;
        }
        // The document is switched before the notification is passed on, so the plug-in finds the
        // new one active.
        if (header->code == static_cast<UINT>(TCN_SELCHANGE))
            host.OnTabChanged(header->hwndFrom);
        // Both arguments are the same record. The original pointer goes to the plug-in because a
        // Scintilla notification is larger than its NMHDR, and a copy of the header would cut off
        // the rest.
        host.BeNotified(*header, header);
        return 0;
    }
    case WM_APP_RUNCOMMAND:
        host.RunCommand(static_cast<int>(wParam));
        return 0;
    case WM_CLOSE:
        // Only notes the wish. The window stays until Exit destroys it, so the owner decides when
        // to shut down.
        host.closeRequested = true;
        return 0;
    }
    return DefWindowProcW(Hwnd(), msg, wParam, lParam);
}

// ---------------------------------------------------------------------------
// Start-up and shutdown
// ---------------------------------------------------------------------------

bool StandInHost::Impl::CreateWindows() {
    INITCOMMONCONTROLSEX icc{sizeof(icc), ICC_BAR_CLASSES | ICC_TAB_CLASSES | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&icc);
    // Static, so the class is registered once in the process and later hosts reuse the result.
    static const bool scintillaRegistered = Scintilla_RegisterClasses(GetModuleHandleW(nullptr)) != 0;
    if (!scintillaRegistered) {
        lastError = L"Scintilla did not register its window class";
        return false;
    }
    if (!window.Create(options.width, options.height)) {
        lastError = L"cannot create the main window";
        return false;
    }
    HWND main = window.Hwnd();
    HINSTANCE instance = GetModuleHandleW(nullptr);

    // The menu belongs to the window once SetMenu has run and is destroyed with it. pluginsMenu
    // stays empty until LoadPlugin adds to it.
    HMENU bar = CreateMenu();
    pluginsMenu = CreatePopupMenu();
    AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(pluginsMenu), L"&Plugins");
    SetMenu(main, bar);

    toolbar = CreateWindowExW(0, TOOLBARCLASSNAMEW, L"",
                              WS_CHILD | WS_VISIBLE | TBSTYLE_FLAT | TBSTYLE_TOOLTIPS | CCS_TOP | CCS_NODIVIDER, 0, 0,
                              0, 0, main, reinterpret_cast<HMENU>(static_cast<INT_PTR>(toolbarId)), instance, nullptr);
    // The toolbar must know the size of TBBUTTON before it is given a button, so this comes ahead
    // of AddToolbarButton.
    SendMessageW(toolbar, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    // The toolbar does not own this list; Exit destroys it.
    toolbarImages = ImageList_Create(16, 16, ILC_COLOR32, 4, 4);
    SendMessageW(toolbar, TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(toolbarImages));
    SendMessageW(toolbar, TB_SETBITMAPSIZE, 0, MAKELPARAM(16, 16));

    const int ids[2] = {mainEditorId, secondEditorId};
    for (int v = 0; v < 2; v++) {
        tabs[v] = CreateWindowExW(0, WC_TABCONTROLW, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | TCS_FOCUSNEVER, 0,
                                  0, 100, tabHeight, main,
                                  reinterpret_cast<HMENU>(static_cast<INT_PTR>(mainTabsId + v)), instance, nullptr);
        SendMessageW(tabs[v], WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
        editors[v] = CreateWindowExW(WS_EX_CLIENTEDGE, L"Scintilla", L"",
                                     WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL | WS_CLIPSIBLINGS, 0, 0, 100, 100,
                                     main, reinterpret_cast<HMENU>(static_cast<INT_PTR>(ids[v])), instance, nullptr);
        if (!editors[v]) {
            lastError = L"cannot create a Scintilla window";
            return false;
        }
        // Without this option EditorMessages stays empty, while UpdateUiSent still counts.
        if (options.recordEditorMessages)
            SetWindowSubclass(editors[v], &EditorSubclass, static_cast<UINT_PTR>(v), reinterpret_cast<DWORD_PTR>(this));
        SetUpEditor(editors[v]);
    }
    // Has neither WS_VISIBLE nor the recording subclass, and Layout does not touch it.
    hiddenEditor = CreateWindowExW(0, L"Scintilla", L"", WS_CHILD, 0, 0, 10, 10, main,
                                   reinterpret_cast<HMENU>(static_cast<INT_PTR>(hiddenEditorId)), instance, nullptr);

    if (!pane.Create(main)) {
        lastError = L"cannot create the docking pane";
        return false;
    }
    // A close asked for by the pane takes the same way as the public ClosePane. The lambda holds
    // this, which stays put because Impl lives on the heap.
    pane.onClose = [this] { ClosePane(); };
    return true;
}

void StandInHost::Impl::LoadPlugin() {
    const std::wstring path = options.pluginPath.empty() ? DefaultPluginPath() : options.pluginPath;
    // On failure the windows stay and the host goes on without a plug-in; lastError makes Start
    // return false later.
    if (!plugin.Load(path)) {
        lastError = plugin.Error();
        return;
    }
    const PluginFunctions& f = plugin.Functions();
    HWND main = window.Hwnd();
    {
        // The braces end this guard before the host goes on with its own work on the menu.
        PluginCall call(*this);
        f.isUnicode();
        if (options.callGetName)
            f.getName();
        nppData = NppData{main, editors[0], editors[1]};
        // The handles go over before the commands are fetched, so getFuncsArray can already use
        // them.
        f.setInfo(nppData);
        commandCount = 0;
        commands = f.getFuncsArray(&commandCount);
    }
    // With no array the count is not to be relied on; zero skips the loop below and makes
    // CommandId answer -1.
    if (!commands)
        commandCount = 0;
    HMENU menu = CreatePopupMenu();
    for (int i = 0; i < commandCount; i++) {
        FuncItem& item = commands[i];
        // Written into the plug-in's own array, where it reads the ids it must name when it adds a
        // toolbar button.
        item._cmdID = FirstCommandId + i;
        commandFunctions.push_back(item._pFunc);
        // The length is bounded, so a name that fills its array without a NUL is not read past the
        // end.
        std::wstring name(item._itemName, wcsnlen(item._itemName, menuItemSize));
        AppendMenuW(menu, MF_STRING, static_cast<UINT_PTR>(item._cmdID), name.c_str());
    }
    AppendMenuW(pluginsMenu, MF_POPUP, reinterpret_cast<UINT_PTR>(menu), L"Tarvimo");
    DrawMenuBar(main);
    // Sent after the ids are set, because the plug-in replies with NPPM_ADDTOOLBARICON and a
    // command id.
    Notify(NPPN_TBMODIFICATION, main, 0);
}

void StandInHost::Impl::Exit() {
    // A second call does nothing, such as the destructor's after an explicit Exit. The flag is
    // cleared first, so a call from within the shutdown returns here too.
    if (!running)
        return;
    running = false;
    HWND main = window.Hwnd();
    if (plugin.Loaded()) {
        // The order is before shutdown, then the two closing notifications for each document, then
        // shutdown, with the editors and documents still alive throughout.
        Notify(NPPN_BEFORESHUTDOWN, main, 0);
        for (const auto& document : documents) {
            Notify(NPPN_FILEBEFORECLOSE, main, document->bufferId);
            Notify(NPPN_FILECLOSED, main, document->bufferId);
        }
        Notify(NPPN_SHUTDOWN, main, 0);
    }
    // Our references to the documents; each view drops its own with its window.
    for (const auto& document : documents)
        Sci(editors[0], SCI_RELEASEDOCUMENT, 0, document->doc);
    documents.clear();
    active[0].clear();
    active[1].clear();
    // The editors, bars and toolbar are children of this window and go with it.
    if (main)
        DestroyWindow(main);
    // With the handles cleared, Sci returns 0 and Layout returns early if something dispatched by
    // Pump still calls them.
    editors[0] = editors[1] = hiddenEditor = toolbar = nullptr;
    tabs[0] = tabs[1] = nullptr;
    // Messages still queued are handled while the DLL is loaded; unloading first could send them
    // into code that is gone.
    Pump();
    if (plugin.Loaded()) {
        plugin.Unload();
        // Whatever the plug-in left running now runs into unloaded code.
        PumpUntil([] { return false; }, 300);
    }
    // Comes after the toolbar that was using the list has been destroyed.
    if (toolbarImages)
        ImageList_Destroy(toolbarImages);
    toolbarImages = nullptr;
    for (HBITMAP bitmap : toolbarBitmaps)
        DeleteObject(bitmap);
    toolbarBitmaps.clear();
    // The array was the plug-in's memory and went with the DLL.
    commands = nullptr;
    commandCount = 0;
}

// ---------------------------------------------------------------------------
// Layout, editors, notifications
// ---------------------------------------------------------------------------

void StandInHost::Impl::Layout() {
    HWND main = window.Hwnd();
    // WM_SIZE can arrive while CreateWindows is still at work and there are no editors to place.
    if (!main || !editors[0])
        return;
    RECT rc{};
    GetClientRect(main, &rc);
    // The toolbar must settle its own height before it is measured; the rest is placed below it.
    SendMessageW(toolbar, TB_AUTOSIZE, 0, 0);
    RECT tb{};
    GetWindowRect(toolbar, &tb);
    const int top = tb.bottom - tb.top;
    const int width = rc.right;
    const int height = std::max(0, static_cast<int>(rc.bottom) - top);
    // The pane takes at most half the width: with 1000 pixels and a wish of 600 it gets 500, and
    // the editors share the other 500.
    const int paneWidth = paneVisible ? std::min(options.paneWidth, width / 2) : 0;
    const int editorsWidth = width - paneWidth;
    const bool second = ViewHasDocuments(View::Second);
    // The second view takes what the halving leaves over: 501 pixels give 250 and 251. Without
    // documents in it, the first view gets the full width and the second is hidden with width 0.
    const int mainWidth = second ? editorsWidth / 2 : editorsWidth;
    // Clamped like the height above, so a very low or minimized window does not yield a negative
    // size.
    const int editorHeight = std::max(0, height - tabHeight);
    MoveWindow(tabs[0], 0, top, mainWidth, tabHeight, TRUE);
    MoveWindow(tabs[1], mainWidth, top, editorsWidth - mainWidth, tabHeight, TRUE);
    MoveWindow(editors[0], 0, top + tabHeight, mainWidth, editorHeight, TRUE);
    MoveWindow(editors[1], mainWidth, top + tabHeight, editorsWidth - mainWidth, editorHeight, TRUE);
    ShowWindow(tabs[1], second ? SW_SHOW : SW_HIDE);
    ShowWindow(editors[1], second ? SW_SHOW : SW_HIDE);
    MoveWindow(pane.Hwnd(), editorsWidth, top, paneWidth, height, TRUE);
    ShowWindow(pane.Hwnd(), paneVisible ? SW_SHOW : SW_HIDE);
}

void StandInHost::Impl::UpdateTitle() {
    if (window.Hwnd())
        SetWindowTextW(window.Hwnd(), (ActivePath() + L" - Stand-in host").c_str());
    RefreshTabs();
}

void StandInHost::Impl::RefreshTabs() {
    for (int v = 0; v < 2; v++) {
        if (!tabs[v])
            continue;
        // The bars are rebuilt from scratch from the documents list, so the order of the tabs is
        // the order of that list.
        SendMessageW(tabs[v], TCM_DELETEALLITEMS, 0, 0);
        int index = 0;
        for (const auto& document : documents) {
            if (static_cast<int>(document->view) != v)
                continue;
            const size_t slash = document->path.find_last_of(L"\\/");
            // "C:/src/a.cpp" becomes "a.cpp", while a name without a separator, such as "new 1",
            // is shown whole.
            std::wstring label = slash == std::wstring::npos ? document->path : document->path.substr(slash + 1);
            TCITEMW item{};
            item.mask = TCIF_TEXT;
            // The structure wants a writable pointer. The control copies the text, so label may
            // end with this pass.
            item.pszText = label.data();
            SendMessageW(tabs[v], TCM_INSERTITEMW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
            // TCM_SETCURSEL sends no TCN_SELCHANGE, so marking the tab does not lead back into
            // OnTabChanged.
            if (document->path == active[v])
                SendMessageW(tabs[v], TCM_SETCURSEL, static_cast<WPARAM>(index), 0);
            index++;
        }
    }
}

void StandInHost::Impl::OnTabChanged(HWND tab) {
    for (int v = 0; v < 2; v++) {
        // Other controls can send the same code; a handle that is neither tab bar falls through
        // both passes without effect.
        if (tab != tabs[v])
            continue;
        const auto selected = SendMessageW(tab, TCM_GETCURSEL, 0, 0);
        int index = 0;
        for (const auto& document : documents) {
            if (static_cast<int>(document->view) != v)
                continue;
            // Counts the documents of this view just as RefreshTabs does, which is what turns a
            // tab's index into a document. Both loops must keep the same order and filter. With no
            // tab selected the index is -1 and nothing matches.
            if (index++ == selected) {
                // A copy, so the name does not depend on the Document staying alive during
                // Activate.
                const std::wstring path = document->path;
                Activate(path);
                return;
            }
        }
    }
}

LRESULT StandInHost::Impl::Sci(HWND editor, UINT msg, WPARAM wParam, LPARAM lParam) const {
    if (!editor)
        return 0;
    // A counter and not a flag, since calls nest. If this message makes the editor notify the
    // plug-in, PluginCall saves the 1 and sets 0, the plug-in's own editor messages are recorded,
    // and the 1 is back before the decrement.
    hostDepth++;
    const LRESULT result = SendMessageW(editor, msg, wParam, lParam);
    hostDepth--;
    return result;
}

void StandInHost::Impl::BeNotified(const NMHDR& header, NMHDR* record) {
    // Logged whether or not a plug-in is loaded, and before it is called, so notifications it
    // causes in turn stand later in the log.
    if (notifications.size() < logLimit)
        notifications.push_back({header.code, header.hwndFrom, header.idFrom});
    if (!plugin.Loaded())
        return;
    PluginCall call(*this);
    plugin.Functions().beNotified(reinterpret_cast<TarvimoNpp::SCNotification*>(record));
}

void StandInHost::Impl::Notify(UINT code, HWND from, UINT_PTR id) {
    // The header lives on the stack and the call is synchronous, so the pointer holds for the
    // length of the call and no longer.
    NMHDR header{from, id, code};
    BeNotified(header, &header);
}

void StandInHost::Impl::RunCommand(int index) {
    // A command may come without a function; it keeps its index and its menu item, but running it
    // does nothing.
    if (index < 0 || index >= static_cast<int>(commandFunctions.size()) || !commandFunctions[index])
        return;
    PluginCall call(*this);
    commandFunctions[index]();
}

// ---------------------------------------------------------------------------
// The public face
// ---------------------------------------------------------------------------

std::optional<DocumentSpec> ReadDocument(const std::wstring& path, View view) {
    // A file that cannot be opened gives no value, while an empty one gives a document with no
    // bytes. Binary mode keeps line ends as they are on disk.
    FILE* file = _wfopen(path.c_str(), L"rb");
    if (!file)
        return std::nullopt;
    DocumentSpec spec;
    // The editor knows its files by their full paths.
    std::wstring full(32768, L'\0');
    const DWORD length = GetFullPathNameW(path.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
    // On success the length leaves out the NUL. Zero means failure and a length not below the
    // buffer's size means it did not fit; both fall back to the path as given.
    spec.path = length > 0 && length < full.size() ? full.substr(0, length) : path;
    spec.view = view;
    char chunk[65536];
    size_t n = 0;
    while ((n = fread(chunk, 1, sizeof(chunk), file)) > 0)
        spec.bytes.append(chunk, n);
    fclose(file);
    std::wstring extension;
    const size_t dot = path.find_last_of(L'.');
    // The dot must stand in the last part of the path: in "C:/v1.2/notes" the last dot belongs to
    // a folder, so there is no extension.
    if (dot != std::wstring::npos && path.find_first_of(L"\\/", dot) == std::wstring::npos)
        extension = path.substr(dot + 1);
    // Lower case first, so "MAIN.CPP" counts as C++ like "main.cpp".
    for (wchar_t& c : extension)
        c = static_cast<wchar_t>(towlower(c));
    const bool cpp = extension == L"c" || extension == L"cpp" || extension == L"cxx" || extension == L"cc" ||
                     extension == L"h" || extension == L"hpp";
    spec.language = cpp ? Language::Cpp : Language::Plain;
    return spec;
}

StandInHost::StandInHost() : impl_(std::make_unique<Impl>()) {}

StandInHost::~StandInHost() {
    // An exception leaving a destructor would end the process, so it stops here.
    try {
        Exit();
    } catch (...) {
    }
}

bool StandInHost::Start(const StartOptions& options) {
    Impl& h = *impl_;
    if (h.running) {
        h.lastError = L"already started";
        return false;
    }
    h.options = options;
    h.lastError.clear();
    // A folder given in the options wins over the default, even if it is empty.
    h.configDir = options.configDir ? *options.configDir : DefaultConfigDir();
    // running is still false here, so Exit would do nothing; the half-built window is destroyed on
    // the spot.
    if (!h.CreateWindows()) {
        if (h.window.Hwnd())
            DestroyWindow(h.window.Hwnd());
        return false;
    }
    // Set before the plug-in loads, so Exit cleans up even when loading fails.
    h.running = true;
    if (options.loadPlugin)
        h.LoadPlugin();
    if (options.documents.empty()) {
        // The first document without a file is called "new 1".
        h.OpenDocument({L"new " + std::to_wstring(++h.untitledCount), "", Language::Plain, View::Main});
    } else {
        for (const DocumentSpec& spec : options.documents)
            h.OpenDocument(spec);
        // Opening several documents may leave another one active, so the first is chosen at the
        // end.
        h.Activate(options.documents.front().path);
    }
    // The third view is the host's own scratch editor; its notifications
    // reach the plug-in like the others.
    h.Sci(h.hiddenEditor, SCI_SETTEXT, 0, reinterpret_cast<LPARAM>("scratch"));
    h.Layout();
    if (options.show) {
        ShowWindow(h.window.Hwnd(), SW_SHOW);
        UpdateWindow(h.window.Hwnd());
    }
    h.UpdateTitle();
    // Comes last, when the documents are open and the layout is done.
    if (h.plugin.Loaded())
        h.Notify(NPPN_READY, h.window.Hwnd(), 0);
    Pump();
    // False also when just the plug-in failed to load. Running() is then true and the windows stay
    // up until Exit.
    return h.lastError.empty();
}

const std::wstring& StandInHost::LastError() const {
    return impl_->lastError;
}

bool StandInHost::Running() const {
    return impl_->running;
}

void StandInHost::Exit() {
    impl_->Exit();
}

void StandInHost::OpenDocument(const std::wstring& path, std::string_view bytes, Language language, View view) {
    impl_->OpenDocument({path, std::string(bytes), language, view});
}

void StandInHost::OpenDocument(const DocumentSpec& spec) {
    impl_->OpenDocument(spec);
}

bool StandInHost::OpenFile(const std::wstring& path, View view) {
    const std::optional<DocumentSpec> spec = ReadDocument(path, view);
    if (spec)
        impl_->OpenDocument(*spec);
    return spec.has_value();
}

bool StandInHost::ActivateDocument(const std::wstring& path) {
    return impl_->Activate(path);
}

bool StandInHost::CloseDocument(const std::wstring& path) {
    return impl_->Close(path);
}

bool StandInHost::IsOpen(const std::wstring& path) const {
    return impl_->Find(path) != nullptr;
}

std::wstring StandInHost::ActivePath() const {
    return impl_->ActivePath();
}

std::wstring StandInHost::ActivePath(View view) const {
    return impl_->active[static_cast<int>(view)];
}

// In the order of the view's tabs, since both walk the same list.
std::vector<std::wstring> StandInHost::Documents(View view) const {
    std::vector<std::wstring> paths;
    for (const auto& document : impl_->documents) {
        if (document->view == view)
            paths.push_back(document->path);
    }
    return paths;
}

View StandInHost::CurrentView() const {
    return impl_->currentView;
}

void StandInHost::SetCurrentView(View view) {
    Impl& h = *impl_;
    // A view with no active document cannot become the current one; choosing the current one again
    // sends no notification.
    if (view == h.currentView || h.active[static_cast<int>(view)].empty())
        return;
    // Must change before Find, because ActivePath goes by currentView.
    h.currentView = view;
    if (Document* document = h.Find(h.ActivePath()))
        h.Notify(NPPN_BUFFERACTIVATED, h.window.Hwnd(), document->bufferId);
    h.UpdateTitle();
}

HWND StandInHost::Window() const {
    return impl_->window.Hwnd();
}

HWND StandInHost::MainEditor() const {
    return impl_->editors[0];
}

HWND StandInHost::SecondEditor() const {
    return impl_->editors[1];
}

HWND StandInHost::CurrentEditor() const {
    return impl_->editors[static_cast<int>(impl_->currentView)];
}

HWND StandInHost::Editor(View view) const {
    return impl_->editors[static_cast<int>(view)];
}

HWND StandInHost::HiddenEditor() const {
    return impl_->hiddenEditor;
}

HWND StandInHost::Toolbar() const {
    return impl_->toolbar;
}

HWND StandInHost::TabBar(View view) const {
    return impl_->tabs[static_cast<int>(view)];
}

LRESULT StandInHost::Sci(View view, UINT msg, WPARAM wParam, LPARAM lParam) const {
    return impl_->Sci(view, msg, wParam, lParam);
}

std::string StandInHost::Text(View view) const {
    const auto length = static_cast<size_t>(Sci(view, SCI_GETLENGTH));
    // One byte more than the text, for the NUL Scintilla writes after it: "abc" needs 4, and the
    // string is cut back to 3. Lengths are bytes, not characters.
    std::string text(length + 1, '\0');
    Sci(view, SCI_GETTEXT, length, reinterpret_cast<LPARAM>(text.data()));
    text.resize(length);
    return text;
}

// Lines count from 0, here as in AddBookmark and CaretLine.
void StandInHost::GotoLine(View view, int line) {
    Sci(view, SCI_GOTOLINE, static_cast<WPARAM>(line));
}

void StandInHost::AddBookmark(View view, int line) {
    Sci(view, SCI_MARKERADD, static_cast<WPARAM>(line), 20);
}

int StandInHost::CaretLine(View view) const {
    return static_cast<int>(Sci(view, SCI_LINEFROMPOSITION, static_cast<WPARAM>(Sci(view, SCI_GETCURRENTPOS))));
}

HMODULE StandInHost::PluginModule() const {
    return impl_->plugin.Module();
}

const PluginFunctions& StandInHost::Plugin() const {
    return impl_->plugin.Functions();
}

// Holds the handles as given to setInfo; empty if no plug-in has been loaded.
const NppData& StandInHost::HandedNppData() const {
    return impl_->nppData;
}

int StandInHost::CommandCount() const {
    return impl_->commandCount;
}

// Points into the plug-in's own memory, so it must not be kept beyond Exit.
const FuncItem* StandInHost::Commands() const {
    return impl_->commands;
}

int StandInHost::CommandId(int index) const {
    return index >= 0 && index < impl_->commandCount ? FirstCommandId + index : -1;
}

void StandInHost::RunCommand(int index) {
    impl_->RunCommand(index);
}

void StandInHost::PostCommand(int index) {
    // Returns at once; the command runs when the message is pumped, while RunCommand calls it
    // directly.
    PostMessageW(Window(), WM_APP_RUNCOMMAND, static_cast<WPARAM>(index), 0);
}

std::vector<int> StandInHost::ToolbarButtons() const {
    return impl_->toolbarButtons;
}

bool StandInHost::ClickToolbarButton(int commandId) {
    HWND tb = impl_->toolbar;
    const auto index = SendMessageW(tb, TB_COMMANDTOINDEX, static_cast<WPARAM>(commandId), 0);
    // The null test is needed as well: SendMessageW to a null window gives 0, which would pass for
    // a valid index. An unknown command gives -1.
    if (!tb || index < 0)
        return false;
    RECT rc{};
    if (!SendMessageW(tb, TB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&rc)))
        return false;
    // The middle of the button in toolbar coordinates: from 23 to 46 gives 34.
    const LPARAM at = MAKELPARAM((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
    SendMessageW(tb, WM_MOUSEMOVE, 0, at);
    // Goes through the toolbar's own mouse handling, so the command comes to HandleMessage as
    // WM_COMMAND, as with a real click. True means the click was sent, not that a command ran.
    SendMessageW(tb, WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageW(tb, WM_LBUTTONUP, 0, at);
    Pump();
    return true;
}

LRESULT StandInHost::SendToPlugin(const wchar_t* text) {
    // Takes the way through the main window, so the message is also found in the host log. The
    // pointers need to hold only until the call returns.
    return SendMessageW(Window(), NPPM_MSGTOPLUGIN, reinterpret_cast<WPARAM>(L"Tarvimo.dll"),
                        reinterpret_cast<LPARAM>(text));
}

LRESULT StandInHost::SendHostMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
    return SendMessageW(Window(), msg, wParam, lParam);
}

void StandInHost::Notify(UINT code, HWND from, UINT_PTR id) {
    impl_->Notify(code, from, id);
}

bool StandInHost::PaneVisible() const {
    return impl_->paneVisible;
}

HWND StandInHost::Pane() const {
    return impl_->pane.Hwnd();
}

HWND StandInHost::DockedClient() const {
    return impl_->pane.Client();
}

int StandInHost::Registrations() const {
    return impl_->registrations;
}

const tTbData& StandInHost::Registration() const {
    return impl_->registration;
}

std::wstring StandInHost::PaneTitle() const {
    return impl_->pane.Title();
}

void StandInHost::ClosePane() {
    impl_->ClosePane();
}

void StandInHost::Impl::Pump() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        // The loop goes on after a quit message, so those queued behind it are still handled.
        if (msg.message == WM_QUIT) {
            closeRequested = true;
            continue;
        }
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

bool StandInHost::Impl::PumpUntil(const std::function<bool()>& done, DWORD timeoutMs) {
    // The unsigned difference stays right when the tick counter wraps: from 0xFFFFFFF0 to 0x10 is
    // 32 milliseconds.
    const DWORD start = GetTickCount();
    for (;;) {
        Pump();
        // Tested before the time, so the condition is asked at least once even with a timeout of
        // 0.
        if (done())
            return true;
        const DWORD elapsed = GetTickCount() - start;
        if (timeoutMs != INFINITE && elapsed >= timeoutMs)
            return false;
        // At most 20 milliseconds, because the condition may change without a message coming in.
        // Near the end it is less: with a timeout of 50 and 45 gone, it waits 5.
        const DWORD wait = timeoutMs == INFINITE ? 20 : std::min<DWORD>(20, timeoutMs - elapsed);
        // MWMO_INPUTAVAILABLE also wakes for input that was already seen but not removed from the
        // queue.
        MsgWaitForMultipleObjectsEx(0, nullptr, wait, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    }
}

void StandInHost::Pump() {
    impl_->Pump();
}

bool StandInHost::PumpUntil(const std::function<bool()>& done, DWORD timeoutMs) {
    return impl_->PumpUntil(done, timeoutMs);
}

void StandInHost::PumpFor(DWORD ms) {
    // The condition is never met, so the full time passes with messages being handled, and the
    // result says nothing.
    PumpUntil([] { return false; }, ms);
}

bool StandInHost::CloseRequested() const {
    return impl_->closeRequested;
}

bool StandInHost::SavePng(const std::wstring& path) {
    HWND main = Window();
    if (!main)
        return false;
    // The docked view draws with OpenGL, so the picture comes from the screen
    // after a repaint, not from the windows' own drawing.
    SetWindowPos(main, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
    RedrawWindow(main, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    // Leaves the screen time to show the repaint, since the pixels are read from there.
    PumpFor(200);
    // The client area: editors, toolbar and pane (the frame is the window
    // manager's, absent under a bare X server).
    RECT rc{};
    GetClientRect(main, &rc);
    // Turns both corners into screen coordinates, which the copy from the screen below needs.
    MapWindowPoints(main, nullptr, reinterpret_cast<POINT*>(&rc), 2);
    const int width = rc.right - rc.left;
    const int height = rc.bottom - rc.top;
    if (width <= 0 || height <= 0)
        return false;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height; // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    void* bits = nullptr;
    HBITMAP dib = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    bool ok = false;
    if (dib && bits) {
        HGDIOBJ old = SelectObject(memory, dib);
        BitBlt(memory, 0, 0, width, height, screen, rc.left, rc.top, SRCCOPY | CAPTUREBLT);
        // GDI may hold drawing back in a batch; the copied pixels must be in memory before they
        // are read directly.
        GdiFlush();
        const auto* source = static_cast<const uint32_t*>(bits);
        // With 32 bits a pixel the rows have no padding, so the picture is one run of width *
        // height values.
        std::vector<uint32_t> pixels(source, source + static_cast<size_t>(width) * height);
        // Clears the unused top byte: 0xFF336699 becomes 0x00336699, the form WritePng expects.
        for (uint32_t& p : pixels)
            p &= 0x00FFFFFF;
        ok = WritePng(path, width, height, pixels);
        // A bitmap cannot be deleted while it is selected into a device context.
        SelectObject(memory, old);
    }
    if (dib)
        DeleteObject(dib);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return ok;
}

const std::vector<HostMessageRecord>& StandInHost::HostMessages() const {
    return impl_->hostLog;
}

size_t StandInHost::CountHostMessages(UINT msg) const {
    // Counts what is in the log, which stops growing at logLimit.
    return static_cast<size_t>(std::count_if(impl_->hostLog.begin(), impl_->hostLog.end(),
                                             [msg](const HostMessageRecord& r) { return r.msg == msg; }));
}

const std::vector<EditorMessageRecord>& StandInHost::EditorMessages(View view) const {
    return impl_->editorLog[static_cast<int>(view)];
}

size_t StandInHost::CountEditorMessages(View view, UINT msg) const {
    const auto& log = EditorMessages(view);
    return static_cast<size_t>(
        std::count_if(log.begin(), log.end(), [msg](const EditorMessageRecord& r) { return r.msg == msg; }));
}

// The host's own messages are not included, as EditorSubclass leaves them out.
size_t StandInHost::CountEditorMessages(View view) const {
    return EditorMessages(view).size();
}

size_t StandInHost::UpdateUiSent(View view) const {
    // A plain counter, neither bound to recordEditorMessages nor stopped at logLimit.
    return impl_->updateUiSent[static_cast<int>(view)];
}

const std::vector<NotificationRecord>& StandInHost::Notifications() const {
    return impl_->notifications;
}

size_t StandInHost::CountNotifications(UINT code) const {
    const auto& log = impl_->notifications;
    return static_cast<size_t>(
        std::count_if(log.begin(), log.end(), [code](const NotificationRecord& r) { return r.code == code; }));
}

void StandInHost::ClearLogs() {
    // References handed out by the log getters now show empty logs. The count of registrations is
    // not reset.
    impl_->hostLog.clear();
    impl_->editorLog[0].clear();
    impl_->editorLog[1].clear();
    impl_->notifications.clear();
    impl_->updateUiSent[0] = impl_->updateUiSent[1] = 0;
}

} // namespace TarvimoTestHost
