#include "core/ncJob.h"

#include "core/ncFcts.h"
#include "core/ncInterpreter.h"

#include <algorithm>
#include <new>
#include <stdexcept>

namespace Tarvimo {

namespace {

// Progress is reported, and the kill flag polled, once per this many lines.
constexpr std::size_t kPollLines = 4096;

bool HasLoneLineEnd(std::u16string_view text) {
    for (std::size_t i = 0; i < text.size(); i++) {
        if (text[i] == u'\n')
            return true;
        if (text[i] == u'\r') {
            if (i + 1 >= text.size() || text[i + 1] != u'\n')
                return true;
            i++;
        }
    }
    return false;
}

// Lines that can give a move: each gives one at most, and only when it holds
// an X Y Z I J or K word. Counting the lines that hold one of these letters
// outside comments is a bound that real programs come close to.
std::size_t MoveLinesAtMost(std::u16string_view text) {
    std::size_t lines = 0;
    bool candidate = false;
    bool comment = false;      // in "( )"
    bool lineComment = false;  // after ";"
    for (const char16_t c : text) {
        if (c == u'\n') {
            lines += candidate ? 1 : 0;
            candidate = comment = lineComment = false;
        } else if (lineComment) {
        } else if (comment) {
            comment = c != u')';
        } else {
            switch (c) {
            case u'X': case u'Y': case u'Z': case u'I': case u'J': case u'K':
            case u'x': case u'y': case u'z': case u'i': case u'j': case u'k':
                candidate = true;
                break;
            case u'(':
                comment = true;
                break;
            case u';':
                lineComment = true;
                break;
            default:
                break;
            }
        }
    }
    return lines + (candidate ? 1 : 0);
}

ncMove PlaceholderMove(const ncMachineDef& machine) {
    ncMove move;
    move.Line = ncMove::PlaceholderLine;
    move.Type = ncMove::MoveType::Undefined;
    move.P0 = machine.HomePosXYZ;
    move.P = machine.HomePosXYZ;
    move.Progress = 100.0;
    return move;
}

} // namespace

std::u16string ncJob::NormaliseLineEnds(std::u16string_view text) {
    std::size_t added = 0;
    for (std::size_t i = 0; i < text.size(); i++) {
        if (text[i] == u'\n')
            added++;
        else if (text[i] == u'\r' && (i + 1 >= text.size() || text[i + 1] != u'\n'))
            added++;
    }
    std::u16string result;
    result.reserve(text.size() + added);
    std::size_t runStart = 0;
    for (std::size_t i = 0; i < text.size(); i++) {
        const char16_t c = text[i];
        if (c != u'\r' && c != u'\n')
            continue;
        result.append(text.substr(runStart, i - runStart));
        result += u"\r\n";
        if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            i++;
        runStart = i + 1;
    }
    result.append(text.substr(runStart));
    return result;
}

ncJob::ncJob(std::u16string text, ncMachine machine, std::vector<ncTool> toolDb)
    : Text(HasLoneLineEnd(text) ? NormaliseLineEnds(text) : std::move(text)),
      Machine(std::move(machine)),
      toolDb_(std::move(toolDb)) {}

void ncJob::Kill() {
    kill_.store(true);
}

void ncJob::Process(const std::function<void(ncProgressArgs&)>& progress) {
    bool killed = false;
    ncInterpreter interpreter(Machine.Definition);
    try {
        state_.store(LoadState::Parsing);
        MoveList.clear();
        ToolList.clear();

        const std::u16string_view text = Text;
        // Reserving for every line that can give a move spares the copies of
        // a growing list of a million moves. Without the room the list grows
        // as it goes: a reservation is never a reason to fail the run.
        try {
            MoveList.reserve(MoveLinesAtMost(text));
        } catch (const std::exception&) {
        }

        int lastPercent = -1;
        auto report = [&](int percent) {
            if (kill_.load())
                return false;
            if (progress) {
                ncProgressArgs args;
                args.Percent = std::max(percent, lastPercent);
                lastPercent = args.Percent;
                progress(args);
                if (args.Cancel)
                    return false;
            }
            return !kill_.load();
        };

        std::size_t pos = 0;
        std::size_t lineNb = 0;
        while (pos <= text.size()) {
            if (lineNb % kPollLines == 0) {
                const int percent = text.empty() ? 0 : static_cast<int>(100.0 * static_cast<double>(pos) / static_cast<double>(text.size()));
                if (!report(std::min(percent, 99))) {
                    killed = true;
                    break;
                }
            }
            std::size_t end = text.find(u'\r', pos);
            if (end == std::u16string_view::npos)
                end = text.size();
            interpreter.ProcessLine(text.substr(pos, end - pos), static_cast<int>(lineNb), MoveList);
            if (interpreter.State().Ended)
                break;
            pos = end + 2; // past CR LF
            lineNb++;
        }

        if (!killed)
            state_.store(LoadState::Computing);
    } catch (...) {
        // Out of memory (or any other failure): keep what was computed, as a
        // killed run does.
        killed = true;
    }

    // A killed run keeps its moves so far, with the tools they use and the
    // progress over them, so that what it leaves is a consistent toolpath.
    try {
        for (int nb : interpreter.ToolsUsed()) {
            auto tool = std::find_if(toolDb_.begin(), toolDb_.end(), [nb](const ncTool& t) { return t.Nb == nb; });
            if (tool != toolDb_.end())
                ToolList.push_back(*tool);
        }
        if (MoveList.empty())
            MoveList.push_back(PlaceholderMove(Machine.Definition));
        else if (MoveList.capacity() - MoveList.size() > MoveList.capacity() / 8)
            MoveList.shrink_to_fit(); // more than an eighth unused: a million moves stay well under 200 MB
    } catch (...) {
        killed = true; // no memory even for the placeholder or the tools
    }
    ncFcts::ComputeProgress(MoveList);

    if (!killed && progress) {
        try {
            ncProgressArgs args;
            args.Percent = 100;
            progress(args);
        } catch (...) {
        }
    }
    state_.store(killed ? LoadState::Killed : LoadState::Completed);
}

int ncJob::FirstMoveOfLine(int line) const {
    // Moves come in line order, so the first of a line is found by halving.
    auto it = std::lower_bound(MoveList.begin(), MoveList.end(), line,
                               [](const ncMove& move, int value) { return move.Line < value; });
    if (it == MoveList.end() || it->Line != line)
        return -1;
    return static_cast<int>(it - MoveList.begin());
}

int ncJob::LineOfMove(int id) const {
    if (id < 0 || static_cast<std::size_t>(id) >= MoveList.size())
        return -1;
    return MoveList[static_cast<std::size_t>(id)].Line;
}

} // namespace Tarvimo
