// The game's executable.
#include <atomic>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include <stdlib.h>

#include "app/AccountsScenario.h"
#include "app/BackendScenario.h"
#include "app/ConnectionScenario.h"
#include "app/DefaultRun.h"
#include "app/EmbeddedBackend.h"
#include "app/OnlineRunScenario.h"
#include "app/PlatformScenario.h"
#include "app/StartupScenario.h"
#include "content/scenarios/ChapterScenario.h"
#include "content/scenarios/CombatScenario.h"
#include "content/scenarios/EnemyScenario.h"
#include "content/scenarios/MenusScenario.h"
#include "content/scenarios/SessionScenario.h"
#include "content/scenarios/StageScenario.h"
#include "content/scenes/DemoScene.h"
#include "content/scenes/StartupScene.h"
#include "content/tools/StageDrawing.h"
#include "content/tools/StagePreview.h"
#include "engine/core/Log.h"
#include "engine/data/Json.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/data/TextFile.h"
#include "engine/world/Engine.h"
#include "platform/ads/AdsService.h"
#include "platform/gameservices/DesktopGameServices.h"
#include "server/Backend.h"
#include "server/BackendServer.h"

namespace {
// The cloud-functions scenario's server: its draws' seed and its clock's start (2026-12-27 10:00 UTC).
constexpr std::uint64_t kCloudFunctionsSeed = 4;
constexpr std::int64_t kCloudFunctionsStart = 1798365600000LL;
// The online-run scenario's server: its draws' base seed and its clock's first start; a later launch in the
// same folder starts an hour after the last one stopped.
constexpr std::uint64_t kOnlineRunSeed = 7;
constexpr std::int64_t kOnlineRunStart = 1798365600000LL;
constexpr std::int64_t kOnlineRunPause = 3600LL * 1000;
// Holds one number, the server clock in milliseconds when the last online run ended. main writes
// it and ResumedClock reads it.
constexpr const char* kOnlineRunClockFile = "scenario-clock";

// Where the last online run in that folder left the server's clock; the first start when none did.
std::int64_t ResumedClock(const std::filesystem::path& folder) {
    std::ifstream in(folder / kOnlineRunClockFile);
    std::int64_t last = 0;
    // A missing file, text that is no number and a time before the first start all fall through to
    // kOnlineRunStart. A run that stopped one minute in left 1798365660000, so the next one starts
    // at 1798369260000.
    if (in >> last && last >= kOnlineRunStart) return last + kOnlineRunPause;
    return kOnlineRunStart;
}

// The session's server clock on a fresh account (2026-12-27 10:00 UTC), and how far it moves on between
// two launches in one folder (the player comes back an hour later).
constexpr std::int64_t kSessionStart = 1798365600000LL;
constexpr std::int64_t kSessionBreakMs = 3600LL * 1000;
constexpr const char* kSessionFile = "session.json";

// What a session leaves in its folder for the next launch there: where the server clock stopped and how
// many launches came before (the server's draws are seeded per launch, so a later launch draws afresh).
struct SessionState {
    // In memory this is the time the coming launch starts at: ReadSessionState has already added
    // the break to the stored stop time. On a first launch it is the plain start, with no break.
    std::int64_t clock = kSessionStart;
    // Goes into the low bits of the server's draw seed, see RunSession.
    int launches = 0;
};

// Gives the defaults without a word when there is no file, since that is simply the first launch
// in the folder. A file that is there but does not parse, or lacks a key, is logged before the
// defaults are used.
SessionState ReadSessionState(const std::filesystem::path& folder) {
    SessionState state;
    std::string text;
    if (!engine::ReadTextFile(folder / kSessionFile, text)) return state;
    try {
        const engine::Json json = engine::Json::parse(text);
        state.clock = json.at("clock").get<std::int64_t>() + kSessionBreakMs;
        state.launches = json.at("launches").get<int>();
    } catch (const std::exception&) {
        engine::Log::Error("drennvale: ", kSessionFile, " does not read; the session starts afresh");
        // Resets both fields together: the clock may already have been replaced when reading
        // `launches` throws, and a resumed clock with a launch count of 0 would be a mix of two
        // states.
        state = {};
    }
    return state;
}

// Stores the stop time as it is, without the break, which is added on reading. Adding it here as
// well would move the player on two hours between launches.
void WriteSessionState(const std::filesystem::path& folder, std::int64_t clock, int launches) {
    std::ofstream out(folder / kSessionFile, std::ios::trunc);
    out << engine::Json{{"clock", clock}, {"launches", launches}}.dump() << "\n";
}

// The whole session against its own server in `folder`: seeded draws and the clock the session moves.
bool RunSession(const std::filesystem::path& folder, std::uint32_t seed) {
    const SessionState state = ReadSessionState(folder);
    app::EmbeddedBackend backend;
    server::Settings settings;
    // The launch count fills the low 16 bits and the seed sits above them, so different seeds do
    // not share draws until a folder has seen 65536 launches. Seed 1 on its third launch (two
    // before it) gives 65536 + 2 = 65538. The cast comes before the shift because a 32-bit shift
    // would drop the seed's upper half.
    settings.functions.seed = (static_cast<std::uint64_t>(seed) << 16) + static_cast<std::uint64_t>(state.launches);
    // On a failed start the state file stays untouched, so the launch does not count and the next
    // one starts at the same time.
    if (!backend.Start(folder / "backend.sqlite", settings)) return false;
    // One clock with two users: the server reads it through SetClock and the scenario moves it
    // through setServerClock. Each lambda holds a share, so it lives as long as either needs it,
    // and the atomic keeps a read from another thread whole.
    auto clock = std::make_shared<std::atomic<std::int64_t>>(state.clock);
    backend.backend()->SetClock([clock] { return clock->load(); });
    content::SessionOptions options;
    options.seed = seed;
    options.host = backend.address() + "/";
    options.clockStart = state.clock;
    options.setServerClock = [clock](std::int64_t ms) { clock->store(ms); };
    const content::SessionRun run = content::RunSessionScenario(options);
    for (const std::string& line : run.lines) std::cout << line << "\n";
    backend.Stop();
    // Written even when the run failed, so the next launch in the folder still gets a draw seed of
    // its own.
    WriteSessionState(folder, run.clockEnd, state.launches + 1);
    return run.ok;
}

// The defaults quoted here are plain text. The seed of 1, the 600 headless frames and the step of
// 1/60 are set in main, so a change there needs one here too.
void PrintHelp() {
    std::cout << "usage: drennvale [options]\n"
                 "  Without --scenario it runs the session: the whole game from the start-up scene against the\n"
                 "  built-in server, as a player meets it (in a fresh folder, or --data-dir DIR to continue\n"
                 "  there); --scenario demo runs the demo scene.\n"
                 "  --scenario NAME    run a scripted headless scenario and print its trace (session, chapter,\n"
                 "                     combat, enemies, stage, menus, backend, cloud-functions, connection,\n"
                 "                     platform, startup, accounts, online-run), or the demo scene (demo)\n"
                 "  --chapter N        the chapter scenario's chapter (default 0, the sample chapter)\n"
                 "  --seed S           the session's, the chapter and online-run scenarios' random seed\n"
                 "                     (default 1)\n"
                 "  --headless         the demo scene: step frames of a fixed time step instead of the wall clock\n"
                 "  --frames N         the demo scene: stop after N frames (headless default: 600)\n"
                 "  --dt SECONDS       the demo scene: the fixed time step of a headless run (default 1/60)\n"
                 "  --platform-user NAME\n"
                 "                     the desktop's platform user for the game-services sign-in (none: it fails)\n"
                 "  --ads RESULT       how a rewarded video ends: finished (default), skipped, failed, or none\n"
                 "                     (never ready)\n"
                 "  --data-dir DIR     keep the preferences and the local backend's store in DIR\n"
                 "  --backend URL      use a separate drenn-backend at URL instead of the built-in one\n"
                 "  --draw-stage CHAPTER STAGE --svg FILE\n"
                 "                     write the stage's markers and routes, seen from above, as an SVG picture\n"
                 "  --preview-stage CHAPTER STAGE [--seconds S] [--life MIN MAX]\n"
                 "                     step a preview of each enemy entry of the stage (--dt per step, default\n"
                 "                     0.05) for S seconds (default 30), each living MIN..MAX seconds (default:\n"
                 "                     for good), and print where each goes and what it does\n"
                 "  --verbose          also print debug lines\n"
                 "  --help             this text\n";
}

// The chapter scenario: its trace on standard output; whether it reached the match over.
bool RunChapter(int chapter, std::uint32_t seed) {
    // Keeps log lines below Warning off the console, so they do not mix with the trace.
    engine::Log::SetConsoleLevel(engine::LogLevel::Warning);
    content::ChapterOptions options;
    options.chapter = chapter;
    options.seed = seed;
    const content::ChapterRun run = content::RunChapterScenario(options);
    for (const std::string& line : run.lines) std::cout << line << "\n";
    return run.matchOver;
}

// A whole non-negative number, nothing else.
bool ParseIndex(const std::string& text, int& value) {
    const char* end = text.data() + text.size();
    const auto [last, error] = std::from_chars(text.data(), end, value);
    // from_chars stops at the first character it cannot use, so `last == end` is what refuses
    // "3x". "-1" does parse and falls to the sign test, while a number too big for an int sets the
    // error. `value` may have been overwritten even when the result is false, so callers must not
    // use it then.
    return !text.empty() && error == std::errc() && last == end && value >= 0;
}

// A whole finite number of seconds, 0 or more, nothing else; NaN (refused later) otherwise.
float ParseSeconds(const std::string& text) {
    float value = 0;
    const char* end = text.data() + text.size();
    const auto [last, error] = std::from_chars(text.data(), end, value);
    // from_chars also accepts "inf" and "nan", hence the isfinite test. "2.5" gives 2.5; "-1",
    // "2s" and an empty text all give NaN, which main turns into a usage error once all the
    // options are read.
    const bool ok = !text.empty() && error == std::errc() && last == end && std::isfinite(value) && value >= 0;
    return ok ? value : std::nanf("");
}
}  // namespace

// Reads all options first, then takes one of four ways: a scenario, the stage preview, the stage
// drawing or the demo scene. The first three return from inside their own branch, and the demo is
// what remains at the end. The exit status is 0 for success, 1 for a run that failed and 2 for
// wrong usage.
int main(int argc, char** argv) {
    bool headless = false;
    // Stays negative until --frames is given. A headless run takes any count that is not above 0
    // as 600.
    int frames = -1;
    float dt = 1.0f / 60.0f;
    std::string scenario;
    std::filesystem::path dataDir;
    std::string backendUrl;
    std::string drawChapter, drawStage, svgPath;
    std::string previewChapter, previewStage;
    // The demo and the preview have different default steps, so the preview's own is replaced only
    // when --dt was really given.
    bool dtGiven = false;
    content::StagePreviewOptions preview;
    // Lets --seconds or --life alone select the preview, where the missing chapter number is then
    // reported instead of the option being ignored.
    bool previewTimeGiven = false;
    // Kept as text until the scenario is known, so that only the scenarios using a value refuse a
    // bad one.
    std::string chapterText = "0", seedText = "1";
    std::string platformUser;
    std::optional<platform::ShowResult> adResult = platform::ShowResult::Finished;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Takes the option's value and moves `i` past it, so the loop does not read the value as
        // an option. It ends the program with status 2 when nothing follows. Whatever comes next
        // is taken, even a text that starts with a dash.
        auto next = [&]() -> const char* {
            if (i + 1 >= argc) {
                std::cerr << "drennvale: " << arg << " needs a value\n";
                std::exit(2);
            }
            return argv[++i];
        };
        if (arg == "--help" || arg == "-h") {
            PrintHelp();
            return 0;
        } else if (arg == "--headless") {
            headless = true;
        } else if (arg == "--frames") {
            frames = std::atoi(next());
        } else if (arg == "--dt") {
            dt = std::strtof(next(), nullptr);
            dtGiven = true;
        } else if (arg == "--scenario") {
            scenario = next();
        } else if (arg == "--chapter") {
            chapterText = next();
        } else if (arg == "--seed") {
            seedText = next();
        } else if (arg == "--data-dir") {
            dataDir = next();
        } else if (arg == "--backend") {
            backendUrl = next();
            // Searching backwards from position 0 can only match at the very start, so this is a
            // prefix test. An https address fails it at the fifth character.
            if (backendUrl.rfind("http://", 0) != 0) {
                std::cerr << "drennvale: --backend takes an http:// address\n";
                return 2;
            }
        } else if (arg == "--draw-stage") {
            drawChapter = next();
            drawStage = next();
        } else if (arg == "--preview-stage") {
            previewChapter = next();
            previewStage = next();
        } else if (arg == "--seconds") {
            preview.seconds = ParseSeconds(next());
            previewTimeGiven = true;
        } else if (arg == "--life") {
            preview.life.x = ParseSeconds(next());
            preview.life.y = ParseSeconds(next());
            previewTimeGiven = true;
        } else if (arg == "--svg") {
            svgPath = next();
        } else if (arg == "--platform-user") {
            platformUser = next();
        } else if (arg == "--ads") {
            const std::string value = next();
            if (value == "finished") {
                adResult = platform::ShowResult::Finished;
            } else if (value == "skipped") {
                adResult = platform::ShowResult::Skipped;
            } else if (value == "failed") {
                adResult = platform::ShowResult::Failed;
            } else if (value == "none") {
                adResult.reset();
            } else {
                std::cerr << "drennvale: --ads takes finished, skipped, failed or none\n";
                return 2;
            }
        } else if (arg == "--verbose") {
            engine::Log::SetConsoleLevel(engine::LogLevel::Debug);
        } else {
            std::cerr << "drennvale: unknown option " << arg << " (see --help)\n";
            return 2;
        }
    }
    // strtof gives 0 for text that is no number, so `--dt abc` ends here too, along with negative
    // values, nan and inf. The test runs for all modes, even those that do not use the step.
    if (!std::isfinite(dt) || dt <= 0.0f) {
        std::cerr << "drennvale: --dt must be a positive number\n";
        return 2;
    }

    // Any stage-tool option keeps the default scenario out. A scenario named on the command line
    // still comes first, because its branch is tested before the tools and returns.
    const bool tool = !previewChapter.empty() || previewTimeGiven || !drawChapter.empty() || !svgPath.empty();
    if (scenario.empty() && !tool) scenario = std::string(app::kDefaultScenario);
    // From here on an empty name means the demo, which passes the scenario branch and reaches the
    // end of main unless a stage tool was asked for.
    if (scenario == "demo") scenario.clear();

    if (!dataDir.empty()) engine::PlayerPrefs::Open(dataDir / "prefs.json");

    if (!scenario.empty()) {
        std::uint32_t seed = 0;
        const char* seedEnd = seedText.data() + seedText.size();
        const auto [seedLast, seedError] = std::from_chars(seedText.data(), seedEnd, seed);
        // Only noted here; the chapter, online-run and session scenarios refuse a bad seed, the
        // others do not use it. An unsigned from_chars takes no minus sign, so "-1" fails, and
        // 4294967296 is out of range.
        const bool seedOk = seedError == std::errc() && seedLast == seedEnd && !seedText.empty();
        if (scenario == "chapter") {
            int chapter = 0;
            if (!ParseIndex(chapterText, chapter) || !seedOk) {
                std::cerr << "drennvale: --chapter takes a chapter number, --seed a whole number from 0 to 4294967295\n";
                return 2;
            }
            return RunChapter(chapter, seed) ? 0 : 1;
        }
        if (scenario == "online-run" && !seedOk) {
            std::cerr << "drennvale: --seed takes a whole number from 0 to 4294967295\n";
            return 2;
        }
        if (scenario == "combat") {
            // This scenario reports no success or failure, so the status is 0 once its lines are
            // printed, and --seed does not reach it.
            for (const std::string& line : content::RunCombatScenario(1)) std::cout << line << "\n";
            return 0;
        }
        if (scenario == "enemies") {
            for (const std::string& line : content::RunEnemyScenario(1)) std::cout << line << "\n";
            return 0;
        }
        if (scenario == "menus") {
            engine::Log::SetConsoleLevel(engine::LogLevel::Warning);
            bool ok = false;
            for (const std::string& line : content::RunMenusScenario(ok)) std::cout << line << "\n";
            return ok ? 0 : 1;
        }
        if (scenario == "stage") {
            engine::Log::SetConsoleLevel(engine::LogLevel::Warning);
            for (const std::string& line : content::RunStageScenario(1)) std::cout << line << "\n";
            return 0;
        }
        // Names handled above have returned by now; these are the ones that need a server and a
        // data folder. A wrong name ends here, before either is made. A new server scenario must
        // be added to this list and to the branches below, or it would run the backend scenario,
        // which is the final else.
        if (scenario != "backend" && scenario != "cloud-functions" && scenario != "connection" &&
            scenario != "platform" && scenario != "startup" && scenario != "accounts" && scenario != "online-run" &&
            scenario != "session") {
            std::cerr << "drennvale: unknown scenario " << scenario << " (see --help)\n";
            return 2;
        }
        if (scenario == "session" && !seedOk) {
            std::cerr << "drennvale: --seed takes a whole number from 0 to 4294967295\n";
            return 2;
        }
        // These scenarios work on the embedded server object itself or drive its clock, which an
        // address alone cannot offer.
        if ((scenario == "connection" || scenario == "startup" || scenario == "accounts" || scenario == "online-run" ||
             scenario == "session") &&
            !backendUrl.empty()) {
            std::cerr << "drennvale: the " << scenario
                      << " scenario runs against the built-in server; leave out --backend\n";
            return 2;
        }
        // A fresh data folder of its own unless one is given, so two runs print the same trace.
        std::filesystem::path folder = dataDir;
        std::string fresh;
        if (folder.empty()) {
            // mkdtemp overwrites the six X's in place, so it needs a writable buffer and `fresh`
            // then holds the real path. The string stays empty when --data-dir was given, which
            // later tells the clean-up that the folder is not its own to delete.
            fresh = (std::filesystem::temp_directory_path() / "drenn-scenario-XXXXXX").string();
            if (!mkdtemp(fresh.data())) {
                std::cerr << "drennvale: cannot make a temporary folder\n";
                return 1;
            }
            folder = fresh;
            // The preferences go into the temporary folder as well, so the run starts without
            // stored values and leaves the usual ones alone.
            engine::PlayerPrefs::Open(folder / "prefs.json");
        }
        engine::Log::SetConsoleLevel(engine::LogLevel::Warning);  // the server's call lines carry times
        bool ok = false;
        if (scenario == "session") {
            ok = RunSession(folder, seed);
        } else {
            app::EmbeddedBackend backend;
            if (scenario == "cloud-functions") {
                // Its own server: seeded draws and a clock the scenario moves, so two runs print one trace.
                server::Settings settings;
                settings.functions.seed = kCloudFunctionsSeed;
                if (!backend.Start(folder / "backend.sqlite", settings)) return 1;
                auto clock = std::make_shared<std::atomic<std::int64_t>>(kCloudFunctionsStart);
                backend.backend()->SetClock([clock] { return clock->load(); });
                // Moves the clock on by an amount, unlike the online run's setClock below, which
                // sets it from the seconds since the launch.
                const auto advance = [clock](std::int64_t ms) { clock->fetch_add(ms); };
                for (const std::string& line : app::RunCloudFunctionsScenario(ok, advance)) std::cout << line << "\n";
            } else if (scenario == "online-run") {
                // Seeded draws and a clock following the simulated time, so two fresh runs print one trace;
                // a later launch in the folder draws and starts on from where the last one stopped.
                const std::int64_t start = ResumedClock(folder);
                server::Settings settings;
                // The start time doubles as the launch's mark. The first launch adds 0 and gets
                // seed 7; after a run of one minute the next starts 3660000 ms later and gets
                // 3660007.
                settings.functions.seed = kOnlineRunSeed + static_cast<std::uint64_t>(start - kOnlineRunStart);
                if (!backend.Start(folder / "backend.sqlite", settings)) return 1;
                auto clock = std::make_shared<std::atomic<std::int64_t>>(start);
                backend.backend()->SetClock([clock] { return clock->load(); });
                const auto setClock = [clock, start](double seconds) {
                    // Computed from the fixed start each time, not added up, so rounding does not
                    // build up over the frames: 1/60 s is stored as 17 ms after the start and 2/60
                    // s as 33 ms.
                    clock->store(start + static_cast<std::int64_t>(std::llround(seconds * 1000)));
                };
                for (const std::string& line : app::RunOnlineRunScenario(*backend.server(), setClock, seed, ok))
                    std::cout << line << "\n";
                // Written whether or not the run succeeded. The stream is a temporary, so the file
                // is closed at the end of this statement; ResumedClock adds the hour when it reads
                // it.
                std::ofstream(folder / kOnlineRunClockFile) << clock->load() << "\n";
            } else {
                // Only the platform and backend scenarios can get here with a remote address. The
                // others were refused one above, so their `*backend.server()` below comes after a
                // successful Start.
                if (!backendUrl.empty()) {
                    app::EmbeddedBackend::UseRemote(backendUrl);
                } else if (!backend.Start(folder / "backend.sqlite")) {
                    return 1;
                }
                std::vector<std::string> trace;
                if (scenario == "platform") {
                    app::PlatformScenarioOptions options;
                    options.backendUrl = backendUrl.empty() ? backend.address() : backendUrl;
                    options.backend = backend.backend();
                    options.dataFolder = folder;
                    options.platformUser = platformUser;
                    options.adResult = adResult;
                    trace = app::RunPlatformScenario(options, ok);
                } else if (scenario == "connection") {
                    trace = app::RunConnectionScenario(*backend.server(), ok);
                } else if (scenario == "startup") {
                    trace = app::RunStartupScenario(*backend.server(), ok);
                } else if (scenario == "accounts") {
                    trace = app::RunAccountsScenario(*backend.server(), folder, ok);
                } else {
                    trace = app::RunBackendScenario(ok);
                }
                for (const std::string& line : trace) std::cout << line << "\n";
            }
            backend.Stop();
        }
        // The servers are stopped and the preferences closed before the folder is removed, so
        // their files are no longer in use when it goes.
        engine::PlayerPrefs::Close();
        if (!fresh.empty()) {
            std::error_code ignored;
            // The overload with an error code does not throw: a folder that cannot be deleted
            // leaves the scenario's exit status as it is.
            std::filesystem::remove_all(fresh, ignored);
        }
        return ok ? 0 : 1;
    }

    if (!previewChapter.empty() || previewTimeGiven) {
        int chapter = -1, stage = -1;
        if (!ParseIndex(previewChapter, chapter) || !ParseIndex(previewStage, stage)) {
            std::cerr << "drennvale: --preview-stage needs a chapter and a stage number\n";
            return 2;
        }
        // NaN, the mark of a text that did not parse, must be caught by itself, because each
        // comparison with it is false and the range test below would let it through.
        const bool finite =
            std::isfinite(preview.seconds) && std::isfinite(preview.life.x) && std::isfinite(preview.life.y);
        // Equal bounds pass, so `--life 5 5` means exactly five seconds, while `--life 5 2` is
        // refused. The message spells the limit out and must follow kLongest.
        if (!finite || preview.seconds > content::StagePreviewOptions::kLongest || preview.life.y < preview.life.x) {
            std::cerr << "drennvale: --seconds takes a time of 0 to 3600, --life two times, the first not above the "
                         "second\n";
            return 2;
        }
        if (dtGiven) preview.dt = dt;
        engine::Engine engine;
        return content::PrintStagePreview(chapter, stage, preview, std::cout) ? 0 : 1;
    }

    // Reached only when no preview option was given. --svg alone also comes here and is refused
    // for want of a chapter, as is --draw-stage without a file.
    if (!drawChapter.empty() || !svgPath.empty()) {
        int chapter = -1, stage = -1;
        if (!ParseIndex(drawChapter, chapter) || !ParseIndex(drawStage, stage) || svgPath.empty()) {
            std::cerr << "drennvale: --draw-stage needs a chapter and a stage number and --svg FILE\n";
            return 2;
        }
        engine::Engine engine;
        return content::WriteStageSvg(chapter, stage, svgPath) ? 0 : 1;
    }

    // The game's own backend, beside the preferences, unless a separate one is named.
    app::EmbeddedBackend backend;
    if (!backendUrl.empty()) {
        app::EmbeddedBackend::UseRemote(backendUrl);
    } else {
        backend.Start((dataDir.empty() ? engine::PlayerPrefs::Path().parent_path() : dataDir) / "backend.sqlite");
    }

    // Declared after the backend, so it is destroyed first.
    engine::Engine engine;
    // The start-up scene's monitor polls the pages of the backend in use.
    const std::string pagesHost =
        !backendUrl.empty() ? backendUrl : (backend.server() ? backend.server()->address() : std::string());
    // An empty address means there are no pages to poll, so no start-up scene is registered and
    // the demo goes on without it. The test also guards back(), which needs a text that is not
    // empty. The slash is added only if missing, so both ways of writing --backend give the same
    // host.
    if (!pagesHost.empty()) content::RegisterStartupScene({{pagesHost.back() == '/' ? pagesHost : pagesHost + "/"}});
    // The desktop plays the phone's services: the platform user signs in at the backend's identity stand-in.
    platform::GameServicesClient::Install(std::make_shared<platform::DesktopGameServices>(pagesHost, platformUser));
    // Both services are installed before the demo scene is built, so they are in place for
    // anything that asks for them from then on.
    platform::AdsService::Install(std::make_shared<platform::DesktopAds>(adResult));
    content::BuildDemoScene();
    if (headless)
        engine.StepFrames(frames > 0 ? frames : 600, dt);
    else
        engine.RunRealTime(frames);
    // The order matters: what the quit handlers still put into the preferences is saved by the
    // Close after them, and the built-in server stops last, so it is still there while they run.
    engine.DispatchApplicationQuit();
    engine::PlayerPrefs::Close();  // preferences are saved on quit
    backend.Stop();
    engine::Log::Info("drennvale: stopped after ", engine.time().frameCount, " frames");
    return 0;
}
