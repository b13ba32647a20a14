/*
 * Turns process-wide mixer definitions into per-engine instances and computes the gain a group
 * applies to its sources. Define fills the shared table; Find returns the instance the engine's
 * AudioSystem already holds or has it add one from the table. An instance copies its groups and
 * parameters, so a later Define leaves it as it was. Parameter values are stored in decibels and
 * converted to linear gain at each query.
 */
#include "engine/audio/AudioMixer.h"

#include <cmath>
#include <map>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/world/Engine.h"

namespace engine {
namespace {
// The transparent comparator lets lookups take a string_view without building a std::string.
std::map<std::string, AudioMixer::Definition, std::less<>>& Definitions() {
    static std::map<std::string, AudioMixer::Definition, std::less<>> definitions;
    return definitions;
}
}  // namespace

void AudioMixer::Define(Definition definition) {
    bool hasMaster = false;
    for (const auto& g : definition.groups) hasMaster = hasMaster || g == "Master";
    // Goes in front, so an added "Master" comes first in definition order.
    if (!hasMaster) definition.groups.insert(definition.groups.begin(), "Master");
    // The key is copied out first because the assignment moves the definition, name included.
    std::string key = definition.name;
    Definitions()[key] = std::move(definition);
}

bool AudioMixer::IsDefined(std::string_view name) { return Definitions().contains(name); }

AudioMixer* AudioMixer::Find(std::string_view name) {
    Engine* engine = Engine::TryCurrent();
    if (!engine) {
        Log::Error("AudioMixer \"", name, "\" needs a running engine");
        return nullptr;
    }
    AudioSystem& audio = engine->System<AudioSystem>();
    // Existing instances are looked up before the definitions, so values set earlier on a mixer
    // survive repeated Find calls.
    if (AudioMixer* mixer = audio.FindMixer(name)) return mixer;
    auto it = Definitions().find(name);
    if (it == Definitions().end()) {
        Log::Error("AudioMixer \"", name, "\" is not defined");
        return nullptr;
    }
    return audio.AddMixer(it->second);
}

AudioMixer::AudioMixer(const Definition& definition) : m_Name(definition.name) {
    // Each group points back to this mixer, which would dangle in a copy; hence the deleted copy
    // operations.
    for (const auto& g : definition.groups) m_Groups.push_back(AudioMixerGroup{g, this});
    for (const auto& p : definition.parameters) m_Values.push_back(Value{p, p.defaultDb});
}

AudioMixerGroup* AudioMixer::FindGroup(std::string_view name) {
    for (auto& g : m_Groups)
        if (g.name == name) return &g;
    return nullptr;
}

std::vector<AudioMixerGroup*> AudioMixer::FindMatchingGroups(std::string_view text) {
    std::vector<AudioMixerGroup*> out;
    for (auto& g : m_Groups)
        if (g.name.find(text) != std::string::npos) out.push_back(&g);
    return out;
}

AudioMixer::Value* AudioMixer::FindValue(std::string_view parameter) {
    for (auto& v : m_Values)
        if (v.parameter.name == parameter) return &v;
    return nullptr;
}

const AudioMixer::Value* AudioMixer::FindValue(std::string_view parameter) const {
    // Shares one search between both overloads; the non-const one only reads, so the cast leads to
    // no write.
    return const_cast<AudioMixer*>(this)->FindValue(parameter);
}

bool AudioMixer::SetFloat(std::string_view parameter, float dB) {
    Value* v = FindValue(parameter);
    if (!v) {
        Log::Warning("AudioMixer \"", m_Name, "\" exposes no parameter \"", parameter, "\"");
        return false;
    }
    v->dB = dB;
    return true;
}

bool AudioMixer::GetFloat(std::string_view parameter, float& dB) const {
    const Value* v = FindValue(parameter);
    // The caller's variable keeps its value on failure. Unlike SetFloat, this and ClearFloat
    // report an unknown name by result alone.
    if (!v) return false;
    dB = v->dB;
    return true;
}

bool AudioMixer::ClearFloat(std::string_view parameter) {
    Value* v = FindValue(parameter);
    if (!v) return false;
    v->dB = v->parameter.defaultDb;
    return true;
}

// 0 dB gives 1, -20 dB gives 0.1, and -80 dB gives exactly 0 rather than 0.0001.
float AudioMixer::DbToLinear(float dB) { return dB <= kSilenceDb ? 0.0f : std::pow(10.0f, dB / 20.0f); }

// Several parameters may drive one group, and their gains multiply; a group with none keeps gain
// 1.
float AudioMixer::GainOf(std::string_view group) const {
    float gain = 1;
    for (const auto& v : m_Values)
        if (v.parameter.group == group) gain *= DbToLinear(v.dB);
    return gain;
}

float AudioMixer::GroupGain(const AudioMixerGroup* group) const {
    if (!group) return 1;
    float gain = GainOf("Master");
    // "Master" is skipped here so its gain is not applied twice. With "Master" and another group
    // both at -20 dB, that group gets 0.1 * 0.1 = 0.01, while "Master" itself gets 0.1.
    if (group->name != "Master") gain *= GainOf(group->name);
    return gain;
}

}  // namespace engine
