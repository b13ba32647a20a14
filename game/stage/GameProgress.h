#pragma once
#include <array>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/data/JsonField.h"
#include "game/data/Enums.h"

namespace drennvale {

// What the current run has gained, reported to the server at its end, and the saved run that lets an
// interrupted run resume at its stage. Process-wide state: there are no instances.
class GameProgress {
public:
    static constexpr int kBlueprintTypes = 5;  // weapon, armor, helmet, backpack, tech

    // The saved run, stored as compact JSON in the preference "saved_game" in this field order.
    struct SavedGame {
        int SC = 0;
        int xp = 0;
        int HC = 0;
        std::vector<int> BP;
        std::vector<std::string> collectedItems;
        int stage = 0;
        int chapter = 0;
        std::vector<std::string> abilities;
        int hp = 0;
        bool tutorial = false;  // never read back
        int kills = 0;
        int hearts = 0;

        template <class = void>
        static auto JsonFields() {
            return std::tuple{
                engine::Field("SC", &SavedGame::SC),
                engine::Field("xp", &SavedGame::xp),
                engine::Field("HC", &SavedGame::HC),
                engine::Field("BP", &SavedGame::BP),
                engine::Field("collectedItems", &SavedGame::collectedItems),
                engine::Field("stage", &SavedGame::stage),
                engine::Field("chapter", &SavedGame::chapter),
                engine::Field("abilities", &SavedGame::abilities),
                engine::Field("hp", &SavedGame::hp),
                engine::Field("tutorial", &SavedGame::tutorial),
                engine::Field("kills", &SavedGame::kills),
                engine::Field("hearts", &SavedGame::hearts),
            };
        }
    };

    static inline int SC = 0;
    static inline int xp = 0;
    static inline int HC = 0;  // nothing in a run raises it
    static inline std::array<int, kBlueprintTypes> BP{};
    static inline std::vector<std::string> collectedItems;
    static inline int stage = 0;
    static inline int chapter = 0;
    // While the game-over request is in flight.
    static inline bool saving = false;
    static inline int kills = 0;
    static inline int hearts = 0;
    // The type of the enemy whose hit killed the player last since the process started.
    static inline EnemyType killer = EnemyType::None;

    // Zeroes the gains; `saving` and `killer` stay.
    static void Reset();

    // Stores the run at `stage`; nothing for a negative stage or without a loaded profile.
    static void SaveGame(int stage);
    // The saved run; none without a loaded profile, without the preference or for a text that does not
    // read as a saved run (the text is left in place).
    static std::optional<SavedGame> GetSavedGame();
    static void DeleteSavedGame();
    // Takes the saved gains (not the stage and chapter).
    static void RestoreFromSaved(const SavedGame& saved);

    // The game-over request's parameters, in the server's order.
    static engine::OrderedJson ToDictionary();

    // The text SaveGame stores for a record.
    static std::string ToJson(const SavedGame& saved);
    // Parses a stored text; none (with the reason) for malformed text, a wrong type or values no run can
    // hold (a negative stage, chapter or hit points, a wrong blueprint count, an empty ability name).
    static std::optional<SavedGame> FromJson(const std::string& text, std::string* reason = nullptr);
};

// The before-and-after values of the last game-over request, for the result popups.
class GameResult {
public:
    static inline long long currentXp = 0;
    static inline long long newXp = 0;
    static inline int currentStage = 0;
    static inline int newStage = 0;
    static inline int currentChapter = 0;
    static inline int newChapter = 0;

    // A stage beyond the best one, in a chapter not below the best one.
    static bool NewBest() { return currentStage < newStage && newChapter >= currentChapter; }
};

}  // namespace drennvale
