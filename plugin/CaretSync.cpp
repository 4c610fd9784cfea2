#if TARVIMO_HAS_FORMS

// The docked window first: the core's headers must come before <windows.h>.
#include "plugin/NppViewForm.h"

#include "plugin/CaretSync.h"

#include "plugin/Colouring.h"
#include "plugin/Editor.h"
#include "plugin/EditorMessages.h"
#include "plugin/Main.h"
#include "plugin/PlotCommand.h"

#include <optional>

namespace TarvimoNpp {

namespace {

// Runs of the handlers in progress. The designed nestings (a caret move
// selecting a move, a breakpoint stop selecting the stop move) raise the
// selection handler inside another run; a notification that the host or
// the editor delivers in the middle of a run is left out, so that it cannot
// move the view's selection under the run that is following it.
int runsInProgress = 0;

struct Run {
    Run() { runsInProgress++; }
    ~Run() { runsInProgress--; }
    Run(const Run&) = delete;
    Run& operator=(const Run&) = delete;
};

// An empty record matches no document.
bool IsPlotted(const std::wstring& path) {
    return !Main::currentFile.empty() && path == Main::currentFile;
}

int32_t CaretLine(const Editor& editor) {
    return editor.LineFromPosition(editor.GetCurrentPos());
}

bool IsFile(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

void FollowSelection(const TarvimoLib::SelectionChangedEventArgs& selection) {
    TarvimoLib::ncView& view = Main::viewForm->ncView;
    const Host host = TheHost();
    std::wstring path = ActiveDocumentPath();
    Editor editor = CurrentEditor();
    if (!IsPlotted(path)) {
        if (selection.Line == -1)
            return;
        host.SwitchToFile(Main::currentFile);
        path = ActiveDocumentPath();
        if (!IsPlotted(path))
            return;
        editor = CurrentEditor();
    }
    if (selection.Line == -1)
        return;

    if (CaretLine(editor) != selection.Line) {
        const int32_t target = editor.PositionFromLine(selection.Line);
        for (int64_t id = static_cast<int64_t>(Main::Id0) + 1; id <= selection.Id; id++) {
            const auto stopId = static_cast<int32_t>(id);
            const int32_t line = view.GetLineFromId(stopId);
            if (editor.MarkerGet(line) != BreakpointMask)
                continue;
            view.PauseSimulation();
            // Recorded before the stop move is selected: the nested run that
            // the selection raises then scans nothing, and so ends, even when
            // the view cannot hold the selection yet.
            Main::Id0 = stopId;
            view.GotoId(stopId);
            editor.GotoPos(editor.PositionFromLine(line));
            return;
        }
        editor.GotoPos(target);
    }
    Main::Id0 = selection.Id;
}

} // namespace

void OnNotification(const SCNotification& notification) {
    if (notification.nmhdr.code != SCN_UPDATEUI)
        return;
    if (!Main::viewForm || !Main::fileActive || ShellShutDown() || runsInProgress > 0)
        return;
    const Run run;
    const std::wstring path = ActiveDocumentPath();
    const Editor editor = CurrentEditor();
    if (!IsPlotted(path))
        return;
    TarvimoLib::ncView& view = Main::viewForm->ncView;
    const int32_t caretLine = CaretLine(editor);
    if (caretLine != view.CurrentLine())
        view.GotoLine(caretLine);
    ColourIfPlain(editor.Handle());
}

void OnViewSelectionChanged(TarvimoLib::ncView*, const TarvimoLib::SelectionChangedEventArgs& selection) {
    // A failure must not reach the view control: during playback nothing
    // would report it.
    try {
        if (!Main::viewForm || ShellShutDown())
            return;
        const Run run;
        FollowSelection(selection);
    } catch (...) {
    }
}

void OnViewFileLoaded(TarvimoLib::ncView*) {
    try {
        if (!Main::viewForm || ShellShutDown() || !Main::fileActive)
            return;
        const std::wstring path = ActiveDocumentPath();
        if (path == Main::currentFile)
            return;
        Main::currentFile = path;
        if (path.empty())
            return;
        const std::wstring part = PartFileOf(path);
        Main::viewForm->ncView.LoadPart(IsFile(part) ? part : std::wstring(), std::nullopt, false);
    } catch (...) {
    }
}

std::wstring PartFileOf(const std::wstring& documentPath) {
    const size_t nameStart = documentPath.find_last_of(L"\\/");
    const size_t dot = documentPath.find_last_of(L'.');
    const bool hasExtension = dot != std::wstring::npos && (nameStart == std::wstring::npos || dot > nameStart);
    return (hasExtension ? documentPath.substr(0, dot) : documentPath) + L".stl";
}

} // namespace TarvimoNpp

#else

#include "plugin/CaretSync.h"

namespace TarvimoNpp {
void OnNotification(const SCNotification&) {}
} // namespace TarvimoNpp

#endif
