#pragma once

// The inside of the stand-in host, shared by its source files.

#include "testhost/DockPane.h"
#include "testhost/PluginLibrary.h"
#include "testhost/StandInHost.h"

#include "view/WindowBase.h"

#include <commctrl.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace TarvimoTestHost {

// Whether the message being handled was sent from another thread.
inline bool FromOtherThread() {
    return (InSendMessageEx(nullptr) & ISMEX_SEND) != 0;
}

// One open document: a Scintilla document of its own, of which the host
// holds one reference; the view showing it holds another.
struct Document {
    std::wstring path;
    intptr_t doc = 0;
    Language language = Language::Plain;
    View view = View::Main;
    UINT_PTR bufferId = 0;
    // Where the caret and the scroll stood when the view last left it.
    intptr_t caret = 0;
    intptr_t anchor = 0;
    intptr_t firstVisibleLine = 0;
};

class HostWindow : public Tarvimo::View::WindowBase<HostWindow> {
public:
    explicit HostWindow(StandInHost::Impl& host) : host_(host) {}
    bool Create(int width, int height);

protected:
    LRESULT HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    StandInHost::Impl& host_;
};

// Logs stop growing here; counters go on.
constexpr size_t logLimit = 4'000'000;

struct StandInHost::Impl {
    Impl() : window(*this) {}

    StartOptions options;
    std::wstring lastError;
    bool running = false;
    bool closeRequested = false;

    HostWindow window;
    DockPane pane;
    HWND editors[2] = {};
    HWND tabs[2] = {}; // one tab per document of the view, as the editor shows them
    HWND hiddenEditor = nullptr;
    HWND toolbar = nullptr;
    HIMAGELIST toolbarImages = nullptr;
    std::vector<HBITMAP> toolbarBitmaps; // handed over by the plug-in, the host's to delete
    std::vector<int> toolbarButtons;
    HMENU pluginsMenu = nullptr;

    bool paneVisible = false;
    int registrations = 0;
    TarvimoNpp::tTbData registration{};

    std::vector<std::unique_ptr<Document>> documents;
    std::wstring active[2];
    View currentView = View::Main;
    UINT_PTR nextBufferId = 1;
    int untitledCount = 0;

    PluginLibrary plugin;
    TarvimoNpp::NppData nppData{};
    TarvimoNpp::FuncItem* commands = nullptr;
    int commandCount = 0;
    std::vector<void (*)()> commandFunctions; // the host's own copy, as the real host keeps
    std::wstring configDir;

    // Nonzero while the host itself talks to its editors, so that only the
    // plug-in's messages are recorded.
    mutable int hostDepth = 0;
    std::vector<HostMessageRecord> hostLog;
    std::vector<EditorMessageRecord> editorLog[2];
    size_t updateUiSent[2] = {};
    std::vector<NotificationRecord> notifications;

    // --- StandInHost.cpp ---
    bool CreateWindows();
    void LoadPlugin();
    void Layout();
    void UpdateTitle();
    void RefreshTabs();
    void OnTabChanged(HWND tab);
    LRESULT Sci(HWND editor, UINT msg, WPARAM wParam = 0, LPARAM lParam = 0) const;
    LRESULT Sci(View view, UINT msg, WPARAM wParam = 0, LPARAM lParam = 0) const {
        return Sci(editors[static_cast<int>(view)], msg, wParam, lParam);
    }
    void BeNotified(const NMHDR& header, NMHDR* record);
    void Notify(UINT code, HWND from, UINT_PTR id);
    void RunCommand(int index);
    void Exit();
    // This thread's messages; a WM_QUIT records that the host was asked to close.
    void Pump();
    bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs);

    // --- HostAnswers.cpp ---
    bool IsHostMessage(UINT msg) const;
    LRESULT AnswerHostMessage(UINT msg, WPARAM wParam, LPARAM lParam);
    void AddToolbarButton(int commandId, HBITMAP bitmap, HICON icon);
    void ShowPane(bool show);
    void ClosePane();

    // --- Documents.cpp ---
    Document* Find(const std::wstring& path) const;
    void SetUpEditor(HWND editor);
    void OpenDocument(const DocumentSpec& spec);
    bool Activate(const std::wstring& path);
    bool Close(const std::wstring& path);
    void ShowInView(Document& document);
    void SaveViewState(View view);
    std::wstring ActivePath() const { return active[static_cast<int>(currentView)]; }
    bool ViewHasDocuments(View view) const;
};

// Runs a call into the plug-in: whatever it sends to the editors is the
// plug-in's, even when the host was in the middle of its own work.
class PluginCall {
public:
    explicit PluginCall(const StandInHost::Impl& host) : host_(host), saved_(host.hostDepth) { host.hostDepth = 0; }
    ~PluginCall() { host_.hostDepth = saved_; }
    PluginCall(const PluginCall&) = delete;
    PluginCall& operator=(const PluginCall&) = delete;

private:
    const StandInHost::Impl& host_;
    int saved_;
};

} // namespace TarvimoTestHost
