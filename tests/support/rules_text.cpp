/*
 * Turns boards and event lists into short strings, and strings into boards, so that rule tests can
 * compare plain text. Board and Lines both walk the geometry's fromTop table, which gives the cell
 * id for a line and a depth, while CellName searches it the other way round. Describe uses
 * CellName for every cell in an event. FullBoard builds its position by trying numbers and
 * measuring each try with GroupSize.
 */
#include "support/rules_text.h"

#include <sstream>
#include <stdexcept>

namespace rules_text {

namespace {

// Joins the call operators of several lambdas in one object, so std::visit picks the lambda by
// event type. An event type without a lambda fails to compile.
template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};
// Lets the compiler deduce the lambda types from the braces; C++17 does not do so for an aggregate
// by itself.
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

const char* ToolName(rules::Tool t) {
    switch (t) {
        case rules::Tool::Hammer:
            return "hammer";
        case rules::Tool::Refresh:
            return "refresh";
        default:
            return "withdraw";
    }
}

// Any reason not listed by name comes out as "no-history", so a new one needs its own case.
const char* RefusalName(rules::Refusal r) {
    switch (r) {
        case rules::Refusal::GameIsOver:
            return "over";
        case rules::Refusal::GameIsNotOver:
            return "not-over";
        case rules::Refusal::DoesNotFit:
            return "no-fit";
        case rules::Refusal::NotEnoughCoins:
            return "no-coins";
        case rules::Refusal::EmptyCell:
            return "empty";
        default:
            return "no-history";
    }
}

// Size of the group of `cell` among equal numbers already placed.
int GroupSize(const rules::State& s, int cell) {
    // Flood fill from `cell` over neighbours with the same number. The start cell counts, so a
    // lone number gives 1.
    const rules::Geometry& g = rules::GeometryOf(s.board);
    // One bit per cell id, so ids must stay below 64.
    uint64_t seen = uint64_t{1} << cell;
    // A cell's bit is set when it is pushed, so each cell enters the stack at most once and kCells
    // places are enough.
    int stack[rules::kCells], top = 0, size = 0;
    stack[top++] = cell;
    while (top > 0) {
        int c = stack[--top];
        ++size;
        for (int d = 0; d < g.directions; ++d) {
            int n = g.neighbour[c][d];
            // The test for kNoCell comes first, because n serves as a shift and an index after it.
            if (n == rules::kNoCell || (seen >> n & 1) || s.number[n] != s.number[cell])
                continue;
            seen |= uint64_t{1} << n;
            stack[top++] = n;
        }
    }
    return size;
}

}  // namespace

// Digits fill a line from its top downwards without gaps and spaces are skipped. Any other
// character throws, including the '.' that Lines writes for a hole.
rules::State Board(rules::Board board, std::string_view lines) {
    rules::State s;
    s.board = board;
    int line = 0, depth = 0;
    for (char c : lines) {
        if (c == '|') {
            ++line;
            depth = 0;
        } else if (c >= '1' && c <= '9') {
            s.number[Cell(board, line, depth++)] = static_cast<int8_t>(c - '0');
        } else if (c != ' ') {
            throw std::invalid_argument(std::string("board text: ") + c);
        }
    }
    if (line != rules::kLines - 1)
        throw std::invalid_argument("board text needs seven lines");
    return s;
}

std::string Lines(const rules::State& s) {
    std::string out;
    const rules::Geometry& g = rules::GeometryOf(s.board);
    for (int line = 0; line < rules::kLines; ++line) {
        if (line > 0)
            out += '|';
        std::string cells;
        // One character per cell keeps the depths aligned. Numbers above 9 run on through the
        // character table, so 10 shows as ':'.
        for (int8_t cell : g.fromTop[line])
            cells += s.Occupied(cell) ? static_cast<char>('0' + s.number[cell]) : '.';
        // Empty cells below the last number are cut, so "1.2.." becomes "1.2". For an empty line
        // the search gives npos, and npos + 1 wraps to 0, leaving an empty string.
        out += cells.substr(0, cells.find_last_not_of('.') + 1);
    }
    return out;
}

int Cell(rules::Board board, int line, int depth) {
    return rules::GeometryOf(board).fromTop[line][depth];
}

// The geometry gives the cell's line directly; its depth is found by scanning that line.
std::string CellName(rules::Board board, int cell) {
    const rules::Geometry& g = rules::GeometryOf(board);
    for (int depth = 0; depth < rules::kLineCells; ++depth)
        if (g.fromTop[g.line[cell]][depth] == cell)
            return std::to_string(g.line[cell]) + "." + std::to_string(depth);
    return "?";
}

std::string Describe(rules::Board board, const rules::Events& events, bool strips) {
    std::ostringstream out;
    auto name = [board](int cell) { return CellName(board, cell); };
    for (const rules::Event& e : events) {
        std::string word = std::visit(
            Overloaded{
                [](const rules::Refused& r) { return std::string("refused:") + RefusalName(r.why); },
                [](const rules::Paid& p) {
                    // A hammer bought for 5 with coins 20 and next price 8 reads
                    // "paid:hammer:5=20>8".
                    return std::string("paid:") + ToolName(p.tool) + ":" + std::to_string(p.price) + "=" +
                           std::to_string(p.coins) + ">" + std::to_string(p.nextPrice);
                },
                [](const rules::Turned& t) { return "turned:" + std::to_string(t.turn); },
                [&](const rules::Landed& l) {
                    return "land:" + name(l.cell) + "=" + std::to_string(l.number);
                },
                [&](const rules::Smashed& s) { return "smash:" + name(s.cell); },
                [](const rules::PassStarted& p) { return "pass:" + std::to_string(p.pass); },
                [](const rules::BestScore& b) { return "best:" + std::to_string(b.best); },
                [&](const rules::ChainCoins& c) {
                    return "chaincoins:" + std::to_string(c.coins) + "@" + name(c.at);
                },
                [&](const rules::PointCoins& c) {
                    return "pointcoins:" + std::to_string(c.coins) + "@" + name(c.at);
                },
                [&](const rules::Slid& s) { return "slide:" + name(s.from) + ">" + name(s.to); },
                [&](const rules::Strips& s) {
                    return strips ? "strips:" + name(s.cell) + "=" + std::to_string(s.mask) : std::string();
                },
                [&](const rules::Merged& m) {
                    return "merge:" + std::to_string(m.size) + "x" + std::to_string(m.number) + "@" +
                           name(m.target) + "*" + std::to_string(m.chain) + "+" + std::to_string(m.points);
                },
                [&](const rules::Flew& f) {
                    return "fly:" + name(f.from) + ">" + name(f.to) + "/" + std::to_string(f.ring);
                },
                [&](const rules::Grew& g) { return "grow:" + name(g.cell) + "=" + std::to_string(g.number); },
                [](const rules::CapRaised& c) { return "cap:" + std::to_string(c.cap); },
                [&](const rules::Bombed& b) { return "bomb:" + name(b.cell); },
                [&](const rules::Cleared& c) { return "clear:" + name(c.cell); },
                [](const rules::Settled& s) { return std::string(s.byTool ? "settled:tool" : "settled"); },
                [](const rules::NewPiece&) { return std::string("piece"); },
                [](const rules::Saved& s) { return std::string(s.withHistory ? "saved+" : "saved"); },
                [](const rules::Restored& r) { return "restored:" + std::to_string(r.historySize); },
                [](const rules::Continued&) { return std::string("continue"); },
                [](const rules::GameOver&) { return std::string("gameover"); },
            },
            e);
        // Strips that were not asked for arrive here as an empty word and leave no extra space
        // behind.
        if (word.empty())
            continue;
        if (out.tellp() > 0)
            out << ' ';
        out << word;
    }
    return out.str();
}

// Cells are filled in id order with the first number that keeps their group below three. If two
// touching cells hold 1, a third one beside them would make a group of 3 and gets 2 instead. A
// later cell that links two groups is measured with both of them, so earlier cells need no second
// look.
rules::State FullBoard(rules::Board board) {
    rules::State s;
    s.board = board;
    for (int cell = 0; cell < rules::kCells; ++cell)
        for (int n = 1; n <= 8; ++n) {
            s.number[cell] = static_cast<int8_t>(n);
            if (GroupSize(s, cell) < 3)
                break;
        }
    return s;
}

}  // namespace rules_text
