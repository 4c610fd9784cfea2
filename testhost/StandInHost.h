#pragma once

// A stand-in for the host editor: a main window with a plug-in menu and a
// toolbar, two real Scintilla views holding documents, a docking pane at the
// right, and the plug-in DLL loaded and driven in the host's order of calls.
// Tests run on the thread that calls Start (the host's user-interface
// thread) and let the host work with Pump/PumpUntil.
//
// One host at a time per process: the plug-in's state lives in its DLL,
// which Start loads and Exit unloads.

#include "plugin/Exports.h"
#include "plugin/HostRecords.h"

#include <windows.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace TarvimoTestHost {

enum class View { Main = 0, Second = 1 };

// Plain documents get Lexilla's "null" lexer (SCI_GETLEXER answers 1), C++
// documents Lexilla's "cpp" lexer.
enum class Language { Plain, Cpp };

struct DocumentSpec {
    std::wstring path; // a full path, or a name only for a new unsaved document
    std::string bytes; // the document's bytes as the editor holds them (UTF-8)
    Language language = Language::Plain;
    View view = View::Main;
};

// A file from disk as a document under its full path; C and C++ extensions
// get the cpp lexer. None when the file cannot be read.
std::optional<DocumentSpec> ReadDocument(const std::wstring& path, View view = View::Main);

struct StartOptions {
    // Empty: <folder of the exe>\plugins\Tarvimo\Tarvimo.dll.
    std::wstring pluginPath;
    // False: a host without plug-in (to try the editors alone).
    bool loadPlugin = true;
    // The answer to NPPM_GETPLUGINSCONFIGDIR, used as given (even empty).
    // None: %APPDATA%\TarvimoTestHost\plugins\config.
    std::optional<std::wstring> configDir;
    // The real host asks for the name before setInfo; false skips getName.
    bool callGetName = true;
    // Opened before NPPN_READY, the first one made active at the end. None:
    // one empty unsaved document "new 1" in the main view.
    std::vector<DocumentSpec> documents;
    // False: the editors' messages are not logged. Each logged message costs
    // a wineserver round trip under Wine (a common-controls subclass keeps
    // its state in window properties), which benchmarks must not count.
    bool recordEditorMessages = true;
    bool show = true;
    int width = 1400;
    int height = 900;
    int paneWidth = 560;
};

// A message the plug-in (or a test acting as another plug-in) sent to the
// host window. `text` holds the string argument of NPPM_SWITCHTOFILE and the
// title of NPPM_DMMREGASDCKDLG.
struct HostMessageRecord {
    UINT msg = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    std::wstring text;
    bool fromOtherThread = false;
};

// An editor message that reached one of the two views from outside the host
// (the plug-in's calls; the host's own and those made through Sci() are not
// recorded).
struct EditorMessageRecord {
    UINT msg = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    bool fromOtherThread = false;
};

// A notification the host handed to beNotified.
struct NotificationRecord {
    UINT code = 0;
    HWND hwndFrom = nullptr;
    UINT_PTR idFrom = 0;
};

// The plug-in's six functions as the host resolved them.
struct PluginFunctions {
    TarvimoNpp::IsUnicodeFn isUnicode = nullptr;
    TarvimoNpp::SetInfoFn setInfo = nullptr;
    TarvimoNpp::GetNameFn getName = nullptr;
    TarvimoNpp::GetFuncsArrayFn getFuncsArray = nullptr;
    TarvimoNpp::BeNotifiedFn beNotified = nullptr;
    TarvimoNpp::MessageProcFn messageProc = nullptr;
};

// The first menu command id the host assigns; command i gets 22000 + i.
constexpr int FirstCommandId = 22000;

class StandInHost {
public:
    StandInHost();
    ~StandInHost(); // runs Exit when still running
    StandInHost(const StandInHost&) = delete;
    StandInHost& operator=(const StandInHost&) = delete;

    // Creates the windows, loads the plug-in and runs the host's start-up:
    // isUnicode, getName, setInfo, getFuncsArray, command ids written,
    // NPPN_TBMODIFICATION, the documents opened (file and buffer
    // notifications), NPPN_READY. False, with LastError, when the windows
    // or the plug-in could not be had (the windows stay usable).
    bool Start(const StartOptions& options = {});
    const std::wstring& LastError() const;
    bool Running() const;

    // Shutdown in the host's order: NPPN_BEFORESHUTDOWN, the file-closing
    // notifications, NPPN_SHUTDOWN, the windows destroyed, the DLL unloaded,
    // then the message loop runs on a moment so that a timer or thread the
    // plug-in left behind shows as a crash.
    void Exit();

    // --- Documents ---
    // Opens a document with the given bytes and makes it active in its view
    // (which becomes the current view). An open path is just activated.
    void OpenDocument(const std::wstring& path, std::string_view bytes, Language language = Language::Plain,
                      View view = View::Main);
    void OpenDocument(const DocumentSpec& spec);
    // Opens a file from disk (see ReadDocument); false when unreadable.
    bool OpenFile(const std::wstring& path, View view = View::Main);
    // As the user picking a tab (and as NPPM_SWITCHTOFILE): exact path.
    bool ActivateDocument(const std::wstring& path);
    bool CloseDocument(const std::wstring& path);
    bool IsOpen(const std::wstring& path) const;
    std::wstring ActivePath() const;
    std::wstring ActivePath(View view) const;
    std::vector<std::wstring> Documents(View view) const;
    View CurrentView() const;
    // Makes a view current without changing documents (as a click into it).
    void SetCurrentView(View view);

    // --- Windows ---
    HWND Window() const;
    HWND MainEditor() const;
    HWND SecondEditor() const;
    HWND CurrentEditor() const;
    HWND Editor(View view) const;
    HWND HiddenEditor() const; // the host's third, never shown view
    HWND Toolbar() const;
    HWND TabBar(View view) const; // one tab per document of the view

    // Editor messages the host (the test) sends itself; not recorded.
    LRESULT Sci(View view, UINT msg, WPARAM wParam = 0, LPARAM lParam = 0) const;
    std::string Text(View view) const;
    void GotoLine(View view, int line);    // moves the caret (SCN_UPDATEUI follows)
    void AddBookmark(View view, int line); // marker 20
    int CaretLine(View view) const;

    // --- The plug-in ---
    HMODULE PluginModule() const;
    const PluginFunctions& Plugin() const;
    const TarvimoNpp::NppData& HandedNppData() const;
    int CommandCount() const;
    const TarvimoNpp::FuncItem* Commands() const; // the plug-in's table
    int CommandId(int index) const;               // the id the host assigned
    // As the user picking the menu item.
    void RunCommand(int index);
    // Queues the menu command, to run from the message loop.
    void PostCommand(int index);
    std::vector<int> ToolbarButtons() const; // command ids
    // A mouse click on the button; false when there is none.
    bool ClickToolbarButton(int commandId);
    // NPPM_MSGTOPLUGIN to the host, as another plug-in sends it; the host
    // relays it to messageProc. A null text is passed on as null.
    LRESULT SendToPlugin(const wchar_t* text);
    // A host message as the plug-in would send it.
    LRESULT SendHostMessage(UINT msg, WPARAM wParam, LPARAM lParam);
    // A notification with a bare header, handed to beNotified.
    void Notify(UINT code, HWND from = nullptr, UINT_PTR id = 0);

    // --- The docking pane ---
    bool PaneVisible() const;
    HWND Pane() const;
    HWND DockedClient() const;                       // null until registered
    int Registrations() const;                       // NPPM_DMMREGASDCKDLG received
    const TarvimoNpp::tTbData& Registration() const; // the last one, as sent
    std::wstring PaneTitle() const;
    // As the pane's close button: DMN_CLOSE to the docked window, pane hidden.
    void ClosePane();

    // --- Message loop ---
    void Pump();
    bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs);
    void PumpFor(DWORD ms);
    // The user closed the main window (TestHost.exe then exits).
    bool CloseRequested() const;

    // A PNG of the main window's client area as it is on screen, docked
    // pane included.
    bool SavePng(const std::wstring& path);

    // --- Logs ---
    const std::vector<HostMessageRecord>& HostMessages() const;
    size_t CountHostMessages(UINT msg) const;
    const std::vector<EditorMessageRecord>& EditorMessages(View view) const;
    size_t CountEditorMessages(View view, UINT msg) const;
    size_t CountEditorMessages(View view) const;
    size_t UpdateUiSent(View view) const; // SCN_UPDATEUI forwarded from the view
    const std::vector<NotificationRecord>& Notifications() const;
    size_t CountNotifications(UINT code) const;
    void ClearLogs();

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

} // namespace TarvimoTestHost
