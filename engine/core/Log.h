#pragma once
#include <functional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

struct LogEntry {
    LogLevel level;
    std::string text;
};

// The engine's log: plain messages, warnings and errors (and debug lines, hidden by default) go to one
// sink. The default sink prints to the console; tests install a LogCapture.
class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    template <class... A>
    static void Debug(const A&... parts) {
        Emit(LogLevel::Debug, parts...);
    }
    template <class... A>
    static void Info(const A&... parts) {
        Emit(LogLevel::Info, parts...);
    }
    template <class... A>
    static void Warning(const A&... parts) {
        Emit(LogLevel::Warning, parts...);
    }
    template <class... A>
    static void Error(const A&... parts) {
        Emit(LogLevel::Error, parts...);
    }

    static void Write(LogLevel level, std::string_view text);
    // Returns the previous sink.
    static Sink SetSink(Sink sink);
    // Lowest level the console sink prints (Info by default).
    static void SetConsoleLevel(LogLevel level);
    static void Console(LogLevel level, std::string_view text);

private:
    template <class... A>
    static void Emit(LogLevel level, const A&... parts) {
        std::ostringstream out;
        (out << ... << parts);
        Write(level, out.str());
    }
};

// Records every log line while alive, restoring the previous sink afterwards.
class LogCapture {
public:
    explicit LogCapture(bool echo = false);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogEntry>& entries() const { return m_Entries; }
    std::vector<std::string> Texts(LogLevel level) const;
    std::vector<std::string> Errors() const { return Texts(LogLevel::Error); }
    int Count(LogLevel level) const;
    bool Contains(std::string_view fragment) const;
    bool ContainsError(std::string_view fragment) const;
    void Clear() { m_Entries.clear(); }

private:
    std::vector<LogEntry> m_Entries;
    Log::Sink m_Previous;
    bool m_Echo;
};

}  // namespace engine
