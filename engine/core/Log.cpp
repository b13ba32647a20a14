/*
 * Passes log lines to one replaceable, process-wide sink. Write calls the current sink under a
 * lock; the initial sink forwards to Console, which filters by level and prints. LogCapture
 * installs itself as the sink for its lifetime and then puts the earlier one back, so nested
 * captures must end in reverse order of creation.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <mutex>

namespace engine {
namespace {
LogLevel g_ConsoleLevel = LogLevel::Info;

// The local backend's threads log too: one line at a time reaches the sink.
std::recursive_mutex& SinkMutex() {
    // Recursive because the sink runs with the lock held: a sink that logs again on the same
    // thread re-enters instead of deadlocking.
    static std::recursive_mutex mutex;
    return mutex;
}

Log::Sink& CurrentSink() {
    // A function-local static is built on first use, so logging already works during the
    // initialization of other statics.
    static Log::Sink sink = [](LogLevel level, std::string_view text) { Log::Console(level, text); };
    return sink;
}
}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
    std::lock_guard lock(SinkMutex());
    auto& sink = CurrentSink();
    // An empty sink is allowed and discards the line.
    if (sink) sink(level, text);
}

Log::Sink Log::SetSink(Sink sink) {
    std::lock_guard lock(SinkMutex());
    Sink previous = std::move(CurrentSink());
    CurrentSink() = std::move(sink);
    return previous;
}

void Log::SetConsoleLevel(LogLevel level) { g_ConsoleLevel = level; }

void Log::Console(LogLevel level, std::string_view text) {
    // The level filter applies here only, so a LogCapture also receives the debug lines the
    // console hides.
    if (level < g_ConsoleLevel) return;
    switch (level) {
        // The precision argument bounds the print, since a string_view need not end in a null
        // character.
        case LogLevel::Debug: std::fprintf(stdout, "debug: %.*s\n", int(text.size()), text.data()); break;
        case LogLevel::Info: std::fprintf(stdout, "%.*s\n", int(text.size()), text.data()); break;
        case LogLevel::Warning: std::fprintf(stderr, "warning: %.*s\n", int(text.size()), text.data()); break;
        case LogLevel::Error: std::fprintf(stderr, "error: %.*s\n", int(text.size()), text.data()); break;
    }
}

LogCapture::LogCapture(bool echo) : m_Echo(echo) {
    m_Previous = Log::SetSink([this](LogLevel level, std::string_view text) {
        // The text is copied because the view is only good for the duration of the call. The
        // lambda holds `this`, so the capture must stay at one address while installed.
        m_Entries.push_back({level, std::string(text)});
        if (m_Echo) Log::Console(level, text);
    });
}

LogCapture::~LogCapture() { Log::SetSink(std::move(m_Previous)); }

std::vector<std::string> LogCapture::Texts(LogLevel level) const {
    std::vector<std::string> out;
    for (const auto& e : m_Entries)
        if (e.level == level) out.push_back(e.text);
    return out;
}

int LogCapture::Count(LogLevel level) const {
    int n = 0;
    for (const auto& e : m_Entries) n += e.level == level;
    return n;
}

bool LogCapture::Contains(std::string_view fragment) const {
    for (const auto& e : m_Entries)
        if (e.text.find(fragment) != std::string::npos) return true;
    return false;
}

bool LogCapture::ContainsError(std::string_view fragment) const {
    for (const auto& e : m_Entries)
        if (e.level == LogLevel::Error && e.text.find(fragment) != std::string::npos) return true;
    return false;
}

}  // namespace engine
