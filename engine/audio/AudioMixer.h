#pragma once
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AudioMixer;

// Where a source's output goes; its mixer's parameters tied to it scale what it plays.
struct AudioMixerGroup {
    std::string name;
    AudioMixer* audioMixer = nullptr;
};

// A mixing asset: named groups and exposed parameters in decibels. The asset (its groups, parameters
// and their defaults) is defined once per process; each engine gets its own instance of it on first
// Find, so parameter values set in one test never reach the next.
class AudioMixer {
public:
    // Silence: at or below this a parameter's gain is 0.
    static constexpr float kSilenceDb = -80.0f;

    struct Parameter {
        std::string name;
        float defaultDb = 0;
        // The group whose volume it controls ("" for none: the value is only stored).
        std::string group;
    };
    struct Definition {
        std::string name;
        std::vector<std::string> groups;  // "Master" is added when missing
        std::vector<Parameter> parameters;
    };

    // Defines (or redefines, for engines created afterwards) the asset of that name.
    static void Define(Definition definition);
    static bool IsDefined(std::string_view name);
    // The current engine's instance of the asset; nullptr (logged) when it is not defined or no engine runs.
    static AudioMixer* Find(std::string_view name);

    explicit AudioMixer(const Definition& definition);
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    const std::string& name() const { return m_Name; }
    AudioMixerGroup* FindGroup(std::string_view name);
    // Groups whose name contains `text` (all of them for ""), in definition order.
    std::vector<AudioMixerGroup*> FindMatchingGroups(std::string_view text);
    const std::deque<AudioMixerGroup>& groups() const { return m_Groups; }

    // False (and nothing changes) for a parameter the mixer does not expose.
    bool SetFloat(std::string_view parameter, float dB);
    bool GetFloat(std::string_view parameter, float& dB) const;
    // Back to the parameter's default.
    bool ClearFloat(std::string_view parameter);

    // Linear gain of a group: the product of its parameters' gains and those of "Master".
    float GroupGain(const AudioMixerGroup* group) const;
    static float DbToLinear(float dB);

private:
    struct Value {
        Parameter parameter;
        float dB;
    };
    Value* FindValue(std::string_view parameter);
    const Value* FindValue(std::string_view parameter) const;
    float GainOf(std::string_view group) const;

    std::string m_Name;
    std::deque<AudioMixerGroup> m_Groups;  // deque: group pointers stay valid
    std::vector<Value> m_Values;
};

}  // namespace engine
