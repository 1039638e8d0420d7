// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up benchmark: the time from process start to the first paint of the real main window,
// beside a bare QWidget window of the same size measured in the same run.
//
// The program starts itself as a child process for every sample, alternating the two windows.
// The parent passes the CLOCK_MONOTONIC reading taken just before it spawns the child; the
// child reports when the first paint event reaches its window and when that first paint has
// been handed to the platform, both counted from that reading.
//
// Usage: tombwright_bench_startup [--runs N]   (the platform comes from QT_QPA_PLATFORM)
#include "bench/spread.h"
#include "engine/team_file.h"
#include "ui/qt/program_start.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

std::int64_t monotonicNanoseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return std::int64_t{now.tv_sec} * 1'000'000'000 + now.tv_nsec;
}

// Child side: notes the first paint event of the window, then handles the first expose of its
// platform window itself, so that the time after it covers the whole first paint.
class FirstPaintClock : public QObject {
public:
    FirstPaintClock(std::int64_t startedAt, const char* mode)
        : startedAt_(startedAt), mode_(mode) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && firstPaint_ == 0 && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->isWindow()) {
            firstPaint_ = monotonicNanoseconds() - startedAt_;
        }
        if (event->type() == QEvent::Expose && watched->isWindowType() &&
            static_cast<QWindow*>(watched)->isExposed() && !inExpose_) {
            inExpose_ = true;
            watched->event(event);
            inExpose_ = false;
            if (firstPaint_ != 0) {
                const std::int64_t painted = monotonicNanoseconds() - startedAt_;
                std::printf("%s %lld %lld\n", mode_, static_cast<long long>(firstPaint_),
                            static_cast<long long>(painted));
                std::fflush(stdout);
                std::_Exit(0); // what comes after the first paint is not measured
            }
            return true;
        }
        return false;
    }

private:
    std::int64_t startedAt_;
    const char* mode_;
    std::int64_t firstPaint_ = 0;
    bool inExpose_ = false;
};

int runChild(int argc, char* argv[], const char* mode, std::int64_t startedAt) {
    const bool mainWindow = std::strcmp(mode, "Form1") == 0;
    if (mainWindow) {
        tombwright::prepareProcessForFileSharing();
    }
    QApplication app(argc, argv);
    FirstPaintClock clock(startedAt, mode);
    app.installEventFilter(&clock);
    QWidget bare;
    if (mainWindow) {
        tombwright::ui::qt::startProgram();
    } else {
        if (std::strcmp(mode, "label") == 0) {
            // The least a window with text costs: the font database and one line of glyphs.
            auto* label = new QLabel(QStringLiteral("Tombwright For WWP"), &bare);
            label->move(8, 16);
        }
        bare.resize(361, 375);
        bare.show();
    }
    QApplication::exec();
    std::fprintf(stderr, "%s: no paint\n", mode);
    return 1;
}

struct Sample {
    double firstPaintMs;
    double paintedMs;
};

bool spawnChild(const char* self, const char* mode, Sample& sample) {
    int out[2];
    if (pipe(out) != 0) {
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    const std::string startedAt = std::to_string(monotonicNanoseconds());
    char* childArgs[] = {const_cast<char*>(self), const_cast<char*>("--child"),
                         const_cast<char*>(mode), const_cast<char*>(startedAt.c_str()), nullptr};
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, self, &actions, nullptr, childArgs, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        return false;
    }
    std::string line;
    char buffer[256];
    for (ssize_t got; (got = read(out[0], buffer, sizeof buffer)) > 0;) {
        line.append(buffer, static_cast<std::size_t>(got));
    }
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    char reportedMode[16] = {};
    long long firstPaint = 0;
    long long painted = 0;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 ||
        std::sscanf(line.c_str(), "%15s %lld %lld", reportedMode, &firstPaint, &painted) != 3 ||
        std::strcmp(reportedMode, mode) != 0) {
        return false;
    }
    sample = {firstPaint / 1e6, painted / 1e6};
    return true;
}

double median(std::vector<double> values) {
    return tombwright::bench::spreadOf(std::move(values)).median;
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc == 4 && std::strcmp(argv[1], "--child") == 0) {
        return runChild(argc, argv, argv[2], std::atoll(argv[3]));
    }
    int runs = 21;
    if (argc == 3 && std::strcmp(argv[1], "--runs") == 0) {
        runs = std::max(1, std::atoi(argv[2]));
    } else if (argc != 1) {
        std::fprintf(stderr, "Usage: %s [--runs N]\n", argv[0]);
        return 2;
    }
    const char* self = "/proc/self/exe";
    char selfPath[4096] = {};
    if (const ssize_t n = readlink(self, selfPath, sizeof selfPath - 1); n > 0) {
        self = selfPath;
    }

    const char* modes[] = {"bare", "Form1", "label"};
    constexpr int modeCount = 3;
    std::vector<double> firstPaint[modeCount];
    std::vector<double> painted[modeCount];
    for (int run = -1; run < runs; ++run) { // run -1 warms the caches and is not counted
        for (int m = 0; m < modeCount; ++m) {
            Sample sample{};
            if (!spawnChild(self, modes[m], sample)) {
                std::fprintf(stderr, "The %s child failed\n", modes[m]);
                return 1;
            }
            if (run >= 0) {
                firstPaint[m].push_back(sample.firstPaintMs);
                painted[m].push_back(sample.paintedMs);
            }
        }
    }

    const char* platform = std::getenv("QT_QPA_PLATFORM");
    std::printf("Process start to first paint, median of %d runs, platform %s\n", runs,
                platform != nullptr && *platform != '\0' ? platform : "(default)");
    std::printf("%-14s %18s %18s\n", "", "paint event (ms)", "paint done (ms)");
    std::printf("%-14s %18.1f %18.1f\n", "bare QWidget", median(firstPaint[0]), median(painted[0]));
    std::printf("%-14s %18.1f %18.1f\n", "Form1", median(firstPaint[1]), median(painted[1]));
    std::printf("%-14s %18.2f %18.2f\n", "Form1 / bare",
                median(firstPaint[1]) / median(firstPaint[0]),
                median(painted[1]) / median(painted[0]));
    std::printf("%-14s %18.1f %18.1f\n", "one QLabel", median(firstPaint[2]), median(painted[2]));
    return 0;
}
