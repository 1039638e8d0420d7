// SPDX-License-Identifier: GPL-3.0-or-later
// Times the team record search and a whole grave change, each beside the least that the same
// work could cost on this machine, measured in the same run. Run it on the release build.

#include "bench/spread.h"
#include "engine/change_grave.h"
#include "engine/file_image.h"
#include "engine/team_file_layout.h"
#include "engine/team_record_search.h"
#include "graves/grave_list.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/team_files.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

using namespace tombwright;
namespace fs = std::filesystem;
using tombwright::testing::ScratchFolder;

constexpr std::int32_t realisticSize = 100000;
constexpr std::int32_t worstCaseSize = 99980;
constexpr std::int32_t realisticTeamAt = 98500;

// Mostly small numbers and zeros with runs of names, as a team file's statistics look, and
// the team's own record once near the end.
std::vector<std::uint8_t> realisticTeamFile() {
    std::vector<std::uint8_t> bytes(realisticSize);
    std::mt19937 random(1234);
    std::uniform_int_distribution<int> kind(0, 9), small(0, 15), letter('A', 'z');
    for (auto& byte : bytes)
        byte = static_cast<std::uint8_t>(kind(random) < 6   ? 0
                                         : kind(random) < 5 ? small(random)
                                                            : letter(random));
    const std::string team = "Bravo", worm = "Alpha";
    std::copy(team.begin(), team.end(), bytes.begin() + realisticTeamAt);
    std::copy(worm.begin(), worm.end(), bytes.begin() + realisticTeamAt + 17);
    return bytes;
}

std::unique_ptr<FileImage> imageOf(const std::vector<std::uint8_t>& bytes) {
    auto image = std::make_unique<FileImage>();
    std::copy(bytes.begin(), bytes.end(), image->begin());
    return image;
}

// The search as a run makes it: the file's layout read, then the team's record found.
std::int32_t runSearch(const FileImage& image, std::size_t size, std::u16string_view team,
                       std::u16string_view worm) {
    const TeamFileLayout layout = readTeamFileLayout(image, size);
    return searchTeamFile(image, layout, static_cast<std::int32_t>(size) - 1, team, worm);
}

void searchRealistic(benchmark::State& state) {
    const auto image = imageOf(realisticTeamFile());
    for (auto _ : state)
        benchmark::DoNotOptimize(runSearch(*image, realisticSize, u"Bravo", u"Alpha"));
}

void memchrRealistic(benchmark::State& state) {
    const auto image = imageOf(realisticTeamFile());
    for (auto _ : state) {
        benchmark::DoNotOptimize(image->data());
        benchmark::DoNotOptimize(std::memchr(image->data(), 0xFF, realisticSize));
    }
}

// A W:A team file of the game's own layout, about as large as the image: 47 teams, two of
// them with a custom grave picture, and the team sought last.
std::vector<std::uint8_t> wgtLayoutTeamFile() {
    std::vector<testing::GameTeam> teams;
    for (int i = 1; i <= 46; ++i) {
        const std::string n = std::to_string(i);
        teams.push_back({"Team " + n,
                         {"Worm " + n, "Bravo " + n, "Boggy " + n, "Chuck " + n},
                         static_cast<std::uint8_t>(i == 9 || i == 30 ? 0x80 : 0x06 + i % 100)});
    }
    teams.push_back({"Bravo", {"Alpha", "Beta", "Gamma"}, 0x10});
    return testing::wgtTeamFile(teams);
}

void searchWgtLayout(benchmark::State& state) {
    const auto bytes = wgtLayoutTeamFile();
    const auto image = imageOf(bytes);
    for (auto _ : state)
        benchmark::DoNotOptimize(runSearch(*image, bytes.size(), u"Bravo", u"Alpha"));
}

// A palette holds every byte value, so memchr passes over as many bytes that hold none.
void memchrWgtLayout(benchmark::State& state) {
    const std::size_t size = wgtLayoutTeamFile().size();
    const auto image = imageOf(std::vector<std::uint8_t>(size, 0));
    for (auto _ : state) {
        benchmark::DoNotOptimize(image->data());
        benchmark::DoNotOptimize(std::memchr(image->data(), 0xFF, size));
    }
}

void searchWorstCase(benchmark::State& state) {
    const auto image = imageOf(std::vector<std::uint8_t>(worstCaseSize, 'A'));
    for (auto _ : state)
        benchmark::DoNotOptimize(runSearch(*image, worstCaseSize, u"AAAAA", u"BBBBB"));
}

void memchrWorstCase(benchmark::State& state) {
    const auto image = imageOf(std::vector<std::uint8_t>(worstCaseSize, 'A'));
    for (auto _ : state) {
        benchmark::DoNotOptimize(image->data());
        benchmark::DoNotOptimize(std::memchr(image->data(), 'B', worstCaseSize));
    }
}

// A window that answers and forgets.
class SilentWindow final : public GraveChangeWindow {
public:
    explicit SilentWindow(std::u16string path) : path_(std::move(path)) {}
    std::u16string text(TextBox box) const override {
        return box == TextBox::Text1 ? path_ : box == TextBox::Text2 ? u"Bravo" : u"Alpha";
    }
    int graveListIndex() const override { return index; }
    std::int32_t graveItemData(int i) const override {
        return graveList[static_cast<std::size_t>(i)].code;
    }
    std::u16string graveListText(int i) const override {
        return std::u16string(graveList[static_cast<std::size_t>(i)].displayText);
    }
    void setEnabled(Control, bool) override {}
    void setStatusText(std::u16string_view) override {}
    void showMessage(std::u16string_view text, std::u16string_view) override {
        succeeded = text.starts_with(u"Success!");
    }

    int index = 0;
    bool succeeded = false;

private:
    std::u16string path_;
};

// The system calls that a correct grave change cannot do without: load; open again, read back
// what was loaded, write one byte, flush.
class FloorRun {
public:
    explicit FloorRun(fs::path path) : path_(std::move(path)) {}
    void operator()() {
        int fd = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
        benchmark::DoNotOptimize(::read(fd, buffer_.data(), buffer_.size()));
        ::close(fd);
        fd = ::open(path_.c_str(), O_RDWR | O_CLOEXEC);
        benchmark::DoNotOptimize(::read(fd, buffer_.data(), buffer_.size()));
        grave_ = static_cast<std::uint8_t>((grave_ + 1) % graveList.size());
        benchmark::DoNotOptimize(::pwrite(fd, &grave_, 1, realisticTeamAt + 220));
        ::fdatasync(fd);
        ::close(fd);
    }

private:
    fs::path path_;
    std::vector<std::uint8_t> buffer_ = std::vector<std::uint8_t>(realisticSize + 1);
    std::uint8_t grave_ = 0;
};

bool earlier(const timespec& a, const timespec& b) {
    return a.tv_sec != b.tv_sec ? a.tv_sec < b.tv_sec : a.tv_nsec < b.tv_nsec;
}

// Real runs come seconds apart, so each one's write changes the file's times and its flush
// writes the inode too. Back to back within one tick of the clock that stamps files, a write
// leaves the times as they were and its flush skips the inode, which no real run can. So each
// run waits until that clock has passed the times of the last write.
void waitForTheFileClockToPass(const timespec& stamp) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::milliseconds(100);
    for (timespec now{}; std::chrono::steady_clock::now() < giveUp;) {
        ::clock_gettime(CLOCK_REALTIME_COARSE, &now);
        if (earlier(stamp, now))
            return;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
}

// Each run alone, and how many of them changed their file's ctime.
struct Runs {
    std::vector<double> micros;
    int changedTheFile = 0;
};

// One side of the comparison, on a file of its own.
class TimedFile {
public:
    explicit TimedFile(const std::string& name)
        : file(folder.write(name + ".wwp", realisticTeamFile())), changedAt_(changeTime()) {}

    template <typename Run> bool time(Run&& run) {
        waitForTheFileClockToPass(changedAt_);
        const auto start = std::chrono::steady_clock::now();
        const bool ran = run();
        runs.micros.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
                .count());
        // Read as the next real run's own lookup reads them, outside the time.
        const timespec changedAt = changeTime();
        runs.changedTheFile += earlier(changedAt_, changedAt);
        changedAt_ = changedAt;
        return ran;
    }

    // Made first and removed last, with the file in it.
    const ScratchFolder folder;
    const fs::path file;
    Runs runs;

private:
    timespec changeTime() const {
        struct stat st {};
        ::stat(file.c_str(), &st);
        return st.st_ctim;
    }
    timespec changedAt_;
};

// The runs of the last wholeChangeGrave, printed after the benchmarks.
Runs changeGraveRuns, floorRuns;

// One whole changeGrave and one floor run in each iteration, by turns first. The time reported
// to the library is changeGrave's.
void wholeChangeGrave(benchmark::State& state) {
    TimedFile measured("measured"), floor("floor");
    SilentWindow window(measured.file.u16string());
    FloorRun floorRun(floor.file);
    const auto runChangeGrave = [&] {
        // A real change every time.
        window.index = (window.index + 1) % static_cast<int>(graveList.size());
        changeGrave(window);
        return window.succeeded;
    };
    const auto runFloor = [&] {
        floorRun();
        return true;
    };
    bool floorFirst = false;
    for (auto _ : state) {
        if (floorFirst)
            floor.time(runFloor);
        if (!measured.time(runChangeGrave)) {
            state.SkipWithError("the grave change failed");
            break;
        }
        if (!floorFirst)
            floor.time(runFloor);
        floorFirst = !floorFirst;
        state.SetIterationTime(measured.runs.micros.back() / 1e6);
    }
    changeGraveRuns = measured.runs;
    floorRuns = floor.runs;
}

constexpr int repetitions = 15;

double fastest(const std::vector<double>& times) {
    return *std::min_element(times.begin(), times.end());
}
double slowest(const std::vector<double>& times) {
    return *std::max_element(times.begin(), times.end());
}

// Every figure with its spread: the repetitions' median, fastest and slowest.
void repeated(benchmark::internal::Benchmark* bench) {
    bench->Repetitions(repetitions)
        ->ReportAggregatesOnly(true)
        ->ComputeStatistics("min", fastest)
        ->ComputeStatistics("max", slowest);
}

BENCHMARK(searchRealistic)->Apply(repeated);
BENCHMARK(memchrRealistic)->Apply(repeated);
BENCHMARK(searchWgtLayout)->Apply(repeated);
BENCHMARK(memchrWgtLayout)->Apply(repeated);
BENCHMARK(searchWorstCase)->Apply(repeated);
BENCHMARK(memchrWorstCase)->Apply(repeated);
constexpr int changeGraveRunCount = 1001;
BENCHMARK(wholeChangeGrave)->Iterations(changeGraveRunCount)->UseManualTime();

struct Spread {
    double min = 0, median = 0, max = 0;
};

// Keeps each figure's spread so that it can be printed beside its floor.
class SpreadReporter final : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            Spread& spread = spreads[run.run_name.function_name];
            if (run.aggregate_name == "min")
                spread.min = run.GetAdjustedRealTime();
            else if (run.aggregate_name == "median")
                spread.median = run.GetAdjustedRealTime();
            else if (run.aggregate_name == "max")
                spread.max = run.GetAdjustedRealTime();
        }
    }
    std::map<std::string, Spread> spreads;
};

void printSpread(const Spread& spread) {
    std::printf(" %8.2f %8.2f %8.2f", spread.min / 1000, spread.median / 1000, spread.max / 1000);
}

void printChangeGraveBesideItsFloor() {
    if (changeGraveRuns.micros.empty() || changeGraveRuns.micros.size() != floorRuns.micros.size())
        return;
    std::printf("\nwhole changeGrave, 100,000-byte file, %zu runs of each by turns\n",
                changeGraveRuns.micros.size());
    std::printf("%-12s %11s %11s %11s %14s\n", "", "min", "median", "max", "ctime changed");
    const auto print = [](const char* what, const Runs& runs) {
        const bench::Spread spread = bench::spreadOf(runs.micros);
        std::printf("%-12s %8.1f us %8.1f us %8.1f us %7d of %zu\n", what, spread.fastest,
                    spread.median, spread.slowest, runs.changedTheFile, runs.micros.size());
        return std::pair{spread.fastest, spread.median};
    };
    const auto [measuredMin, measuredMedian] = print("changeGrave", changeGraveRuns);
    const auto [floorMin, floorMedian] = print("floor", floorRuns);
    std::printf("ratio of the medians %.2f, of the minima %.2f (aim 1.5)\n",
                measuredMedian / floorMedian, measuredMin / floorMin);
}

} // namespace

int main(int argc, char** argv) {
    prepareProcessForFileSharing();
    // Interleaved repetitions spread this shared machine's noise over every figure alike.
    std::vector<char*> args(argv, argv + argc);
    std::string interleave = "--benchmark_enable_random_interleaving=true";
    args.insert(args.begin() + 1, interleave.data());
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    SpreadReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    const struct {
        const char* what;
        const char* measured;
        const char* floor;
        const char* aim;
    } pairs[] = {
        {"search, realistic 100,000-byte file", "searchRealistic", "memchrRealistic", "3"},
        {"search, W:A layout, 99,163 bytes", "searchWgtLayout", "memchrWgtLayout", "none"},
        {"search, team key at every position", "searchWorstCase", "memchrWorstCase", "none"},
    };
    std::printf("\n%-40s %26s %26s %7s %5s\n", "of 15 repetitions, in us",
                "measured: min median max", "floor: min median max", "ratio", "aim");
    for (const auto& pair : pairs) {
        const auto measured = reporter.spreads.find(pair.measured);
        const auto floor = reporter.spreads.find(pair.floor);
        if (measured == reporter.spreads.end() || floor == reporter.spreads.end())
            continue;
        std::printf("%-40s", pair.what);
        printSpread(measured->second);
        std::printf(" ");
        printSpread(floor->second);
        std::printf(" %7.2f %5s\n", measured->second.median / floor->second.median, pair.aim);
    }
    printChangeGraveBesideItsFloor();
    benchmark::Shutdown();
}
