/*
 * Supplies the benchmarks with a series of text pages from one match, preferably recorded and
 * otherwise made up. The real program runs on a fake machine whose clock readings copy the page
 * whenever it has changed, until enough pages are held or the program stops. If too few pages come
 * of that, a small snake simulation draws its own match on the same kind of page, and the result
 * is flagged as synthetic. Either way the pages are made once per process and shared by reference.
 */
#include "recorded_pages.h"

#include <algorithm>
#include <array>

#include "fake/fake_machine.h"
#include "menu/main_menu.h"
#include "platform/cp437.h"
#include "platform/pc/random.h"
#include "records/program.h"

namespace quorx::bench {
namespace {

constexpr std::size_t PAGES = 2000;
// Fewer than this and the program did not really play (its match is still a stub).
constexpr std::size_t MIN_REAL_PAGES = 500;

// Thrown from inside a clock reading, to unwind out of the running program once the recording is
// full.
struct EnoughPages {};

// Keeps a copy of the colour memory at every clock reading that finds it changed, once the
// scripted keys are used up (the match has begun). A screen that stands still for a while
// waits for a key ("Round Over."): it gets a blank, which steers no snake.
class RecordingMachine : public fake::FakeMachine {
  public:
    explicit RecordingMachine(std::size_t count) : count_(count) {}

    uint32_t clockTicks() override {
        // The program's own clock readings drive the recording, so changes made between two
        // readings end up together in one page.
        uint32_t ticks = FakeMachine::clockTicks();
        const TextPage& page = colorMemory();
        if (!recording_ && pendingKeys() == 0) {
            recording_ = true;
            lastChange_ = now();
        } else if (recording_ && page.version() != lastVersion_) {
            pages_.push_back(page);
            lastChange_ = now();
            if (pages_.size() >= count_) throw EnoughPages{};
        }
        // Kept current before recording starts as well, so that the page already on the screen at
        // that moment does not count as a change.
        lastVersion_ = page.version();
        return ticks;
    }
    // The wait for a key reads no clock, only keys.
    KeyCode takeKey() override {
        if (recording_ && now() - lastChange_ > STILL_SCREEN && pendingKeys() == 0) {
            typeKeys(" ");
            // Restarting the spell means another blank comes only after a further 1.5 simulated
            // seconds without a change.
            lastChange_ = now();
        }
        return FakeMachine::takeKey();
    }
    std::vector<TextPage>& pages() { return pages_; }

  private:
    std::size_t count_;
    static constexpr uint64_t STILL_SCREEN = fake::seconds(1.5);
    bool recording_ = false;
    uint64_t lastVersion_ = 0;
    uint64_t lastChange_ = 0;
    std::vector<TextPage> pages_;
};

// --- the stand-in match ------------------------------------------------------------------

constexpr int BOARD_ROWS = 24;
constexpr int BOARD_COLUMNS = 40;

constexpr std::array<int, 4> SNAKE_COLORS = {9, 12, 11, 10};
constexpr int BORDER_COLOR = 13;

struct StandInSnake {
    int row, column, rowStep, columnStep;
    bool alive;
};

class StandInMatch {
  public:
    explicit StandInMatch(std::vector<TextPage>& out) : out_(out) {}

    void run(std::size_t count) {
        while (out_.size() < count) {
            // Scores and the random sequence carry over from round to round; the board and the
            // snakes start afresh.
            startRound();
            while (alive() >= 2 && out_.size() < count) step();
        }
        out_.resize(count);
    }

  private:
    // A board cell is two screen columns wide: board column 40 fills columns 79 and 80.
    void draw(int row, int column, uint8_t character, int color) {
        page_.setCell(row, 2 * column - 1, character, static_cast<uint8_t>(color));
        page_.setCell(row, 2 * column, character, static_cast<uint8_t>(color));
    }

    void startRound() {
        for (int r = 1; r <= BOARD_ROWS; ++r)
            for (int c = 1; c <= BOARD_COLUMNS; ++c) {
                bool wall = r == 1 || r == BOARD_ROWS || c == 1 || c == BOARD_COLUMNS;
                grid_[r][c] = wall ? 5 : 0;
                draw(r, c, wall ? FULL_BLOCK : ' ', wall ? BORDER_COLOR : 0);
            }
        // All four head for the cell at row 12, column 20: two along the row from 10 columns away,
        // two along the column from 6 rows away.
        const StandInSnake starts[] = {{12, 10, 0, 1, true},
                                       {12, 30, 0, -1, true},
                                       {6, 20, 1, 0, true},
                                       {18, 20, -1, 0, true}};
        for (int n = 0; n < 4; ++n) {
            snakes_[n] = starts[n];
            occupy(n);
        }
        drawScores();
        out_.push_back(page_);
    }

    void occupy(int n) {
        grid_[snakes_[n].row][snakes_[n].column] = n + 1;
        draw(snakes_[n].row, snakes_[n].column, FULL_BLOCK, SNAKE_COLORS[n]);
    }

    void drawScores() {
        for (int n = 0; n < 4; ++n) {
            int column = 15 * (n + 1);
            page_.setCell(25, column, FULL_BLOCK, static_cast<uint8_t>(SNAKE_COLORS[n]));
            page_.setCell(25, column + 1, FULL_BLOCK, static_cast<uint8_t>(SNAKE_COLORS[n]));
            std::string score = std::to_string(scores_[n]) + " ";
            for (std::size_t i = 0; i < score.size(); ++i)
                page_.setCell(25, column + 4 + static_cast<int>(i), static_cast<uint8_t>(score[i]),
                              0x07);
        }
    }

    int alive() const {
        int n = 0;
        for (const auto& s : snakes_) n += s.alive ? 1 : 0;
        return n;
    }

    bool freeAhead(const StandInSnake& s) const {
        return grid_[s.row + s.rowStep][s.column + s.columnStep] == 0;
    }

    // Turns now and then, and away from what is straight ahead when it can.
    void steer(StandInSnake& s) {
        // With a free cell ahead, a snake considers turning one time in eight; with a blocked one
        // it always does.
        if (freeAhead(s) && random_.next() % 8 != 0) return;
        const int turns[4][2] = {{0, 1}, {0, -1}, {1, 0}, {-1, 0}};
        int first = static_cast<int>(random_.next() % 4);
        for (int k = 0; k < 4; ++k) {
            StandInSnake t = s;
            t.rowStep = turns[(first + k) % 4][0];
            t.columnStep = turns[(first + k) % 4][1];
            // On a round's first step the cell behind is still free, so without this check a snake
            // could reverse. If no direction is free, the snake keeps its course and dies in
            // step().
            if (t.rowStep == -s.rowStep && t.columnStep == -s.columnStep) continue;
            if (freeAhead(t)) {
                s = t;
                return;
            }
        }
    }

    void step() {
        for (auto& s : snakes_)
            if (s.alive) steer(s);
        // Snakes move in order on a shared grid: when two enter the same free cell, the
        // lower-numbered one takes it and the other dies. The wall around the board stops a snake
        // before an index can leave the grid.
        for (int n = 0; n < 4; ++n) {
            StandInSnake& s = snakes_[n];
            if (!s.alive) continue;
            s.row += s.rowStep;
            s.column += s.columnStep;
            if (grid_[s.row][s.column] != 0) {
                s.alive = false;
                // Each death gives a point to every snake still alive at that moment, including
                // later ones that may die in the same step.
                for (int k = 0; k < 4; ++k) scores_[k] += snakes_[k].alive ? 1 : 0;
                drawScores();
            } else {
                occupy(n);
            }
        }
        out_.push_back(page_);
    }

    std::vector<TextPage>& out_;
    TextPage page_;
    // Indexed from 1 like the page, hence the extra row and column. 0 is free, 1 to 4 a snake's
    // trail, 5 the wall.
    std::array<std::array<int, BOARD_COLUMNS + 1>, BOARD_ROWS + 1> grid_{};
    std::array<StandInSnake, 4> snakes_{};
    std::array<int, 4> scores_{};
    pc::Pcg32 random_{42};
};

// A match keeps its scoreboard on row 25: snake 1's block at column 15.
bool showsScoreboard(const TextPage& page) {
    return page.character(25, 15) == FULL_BLOCK;
}

}  // namespace

std::vector<TextPage> syntheticMatch(std::size_t count) {
    std::vector<TextPage> pages;
    StandInMatch(pages).run(count);
    return pages;
}

RecordedPages recordZeroPlayerMatch(std::size_t count) {
    RecordingMachine machine(count);
    machine.setTimeLimit(fake::seconds(600));
    machine.typeKeys("nnp");
    try {
        Program program(machine);
        runProgram(program);
    } catch (const EnoughPages&) {
    } catch (const fake::ProgramEnded&) {
    } catch (const fake::ScriptTimeout&) {
    }
    // The pages after the match (the main menu again) are not part of it.
    std::vector<TextPage>& pages = machine.pages();
    while (!pages.empty() && !showsScoreboard(pages.back())) pages.pop_back();
    // For 2000 pages asked, 500 suffice, so callers must go by the vector's size; for 100 asked,
    // all 100 are needed.
    if (pages.size() >= std::min(count, MIN_REAL_PAGES)) return {std::move(pages), false};
    return {syntheticMatch(count), true};
}

const RecordedPages& zeroPlayerMatch() {
    // The first call pays for the whole simulation, so callers fetch the pages before their timed
    // loop.
    static const RecordedPages recorded = recordZeroPlayerMatch(PAGES);
    return recorded;
}

}  // namespace quorx::bench
