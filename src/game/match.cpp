#include "game/match.h"

#include "game/board.h"
#include "game/computer_steering.h"
#include "game/player_steering.h"
#include "platform/cp437.h"
#include "ui/key_reader.h"
#include "ui/window_box.h"

namespace quorx {
namespace {

constexpr int WINDOW_TOP = 10;
constexpr int WINDOW_LEFT = 28;
constexpr int WINDOW_BOTTOM = 14;
constexpr int WINDOW_RIGHT = 48;
constexpr int WINDOW_FOREGROUND = 9;
constexpr int WINDOW_TEXT_ROW = 12;
constexpr int ROUND_OVER_COLUMN = 32;
constexpr int WINNER_COLUMN = 30;

// The level must be 1 to 5, as the index is not checked.
float speedDelay(int level) {
    return SPEED_DELAYS[static_cast<std::size_t>(level - 1)];
}

void drawResultWindow(Program& p) {
    drawWindowBox(p.console, WINDOW_TOP, WINDOW_LEFT, WINDOW_BOTTOM, WINDOW_RIGHT,
                  WINDOW_FOREGROUND, p.settings.colors[COLOR_BACKGROUND], BORDER_DOUBLE, false,
                  false);
}

// Player 1 steers by the mouse while a human snake 1 plays: the machine holds the pointer
// for it (a window keeps it inside), and lets it go for the windows between rounds and menus.
void steerByMouse(Program& p, bool steering) {
    p.machine.mouseSteering(steering);
}

bool snakeOneSteersByMouse(const Program& p) {
    return p.mouseState.present != 0 && p.settings.playerCount > 0 && p.game.snakes[1].alive != 0;
}

void waitForPlayer(Program& p) {
    steerByMouse(p, false);
    waitKeyOrClick(p.console, p.mouse, p.mouseState);
}

// The snake's number is also the index of its colour, so n must be 1 to 4.
void announceWinner(Program& p, int n) {
    drawResultWindow(p);
    p.console.setColor(p.settings.colors[static_cast<std::size_t>(n)],
                       p.settings.colors[COLOR_BACKGROUND]);
    p.console.setCursor(WINDOW_TEXT_ROW, WINNER_COLUMN);
    p.console.printText(std::string(BLOCK_CELL) + " Snake");
    p.console.printInteger(n);
    p.console.printLine("wins !");
    waitForPlayer(p);
}

// With playerCount 0 the sum is empty and the result false, so a match without players runs at
// level 1 from its first tick.
bool humanSnakeAlive(const Program& p) {
    int sum = 0;
    for (int n = 1; n <= p.settings.playerCount; ++n) sum += p.game.snakes[n].alive;
    return sum != 0;
}

// The wait of one tick; false when a player left. Two clock readings a pass, as on the PC:
// the first ends the wait when the clock has passed midnight.
bool waitForStep(Program& p, float tickDelay) {
    const float t0 = p.console.clockSeconds();
    for (bool first = true;; first = false) {
        steerPlayers(p);
        // Leaving is tested before the computer snakes are steered, so a tick that is given up
        // takes no random draws.
        if (p.game.quitRequested != 0) return false;
        // Once a tick is enough, as the grid stays the same while waiting; steering on each pass
        // would draw random numbers at a rate set by the machine's speed.
        if (first) steerComputerSnakes(p);
        if (p.console.clockSeconds() < t0) return true;
        if (p.console.clockSeconds() - t0 > tickDelay) return true;
    }
}

// Tells the machine, for as long as a match with a second player lasts, that one runs.
class PlayerTwoInMatch {
  public:
    explicit PlayerTwoInMatch(Program& p)
        : machine_(p.machine), playing_(p.settings.playerCount == 2) {
        if (playing_) machine_.playerTwoInMatch(true);
    }
    ~PlayerTwoInMatch() {
        if (playing_) machine_.playerTwoInMatch(false);
    }
    PlayerTwoInMatch(const PlayerTwoInMatch&) = delete;
    PlayerTwoInMatch& operator=(const PlayerTwoInMatch&) = delete;

  private:
    Machine& machine_;
    bool playing_;
};

}  // namespace

bool playTick(Program& p, float& tickDelay) {
    // Stays at level 1 for the rest of the round, once no human snake is left.
    if (!humanSnakeAlive(p)) tickDelay = speedDelay(1);
    steerByMouse(p, snakeOneSteersByMouse(p));
    if (!waitForStep(p, tickDelay)) {
        steerByMouse(p, false);
        return false;
    }
    moveSnakes(p);
    return true;
}

bool playRound(Program& p) {
    drawField(p);
    drawScoreboard(p);
    setUpRound(p);
    float tickDelay = speedDelay(p.settings.speedLevel);
    // A 1 left over from an abandoned match would otherwise end the first tick at once.
    p.game.quitRequested = 0;
    do {
        if (!playTick(p, tickDelay)) return false;
    } while (!checkRoundOver(p));
    return true;
}

void playMatch(Program& p) {
    const PlayerTwoInMatch inMatch(p);
    for (Snake& s : p.game.snakes.span()) s.score = 0;
    while (playRound(p)) {
        if (checkMatchOver(p)) return;
    }
}

bool checkRoundOver(Program& p) {
    int living = 0;
    for (const Snake& s : p.game.snakes.span()) living += s.alive != 0 ? 1 : 0;
    if (living >= 2) return false;
    drawResultWindow(p);
    p.console.setColor(WINDOW_FOREGROUND, p.settings.colors[COLOR_BACKGROUND]);
    p.console.setCursor(WINDOW_TEXT_ROW, ROUND_OVER_COLUMN);
    p.console.printLine(" Round Over.");
    waitForPlayer(p);
    return true;
}

bool checkMatchOver(Program& p) {
    const auto& snakes = p.game.snakes;
    bool someonePassed = false;
    for (const Snake& s : snakes.span()) someonePassed = someonePassed || s.score > POINTS_TO_PASS;
    if (!someonePassed) return false;
    int winner = 1;
    // The strict comparison keeps the lowest number in a tie: scores 21, 21, 5, 0 make snake 1 the
    // winner and leave snake 2 to be announced before it.
    for (int c = 2; c <= 4; ++c)
        if (snakes[c].score > snakes[winner].score) winner = c;
    // Every snake tied with the winner is announced too, in turn, before the winner itself:
    // the winner is the lowest-numbered of them, so it comes last.
    for (int c = 1; c <= 4; ++c)
        if (c != winner && snakes[c].score == snakes[winner].score) announceWinner(p, c);
    announceWinner(p, winner);
    return true;
}

}  // namespace quorx
