/*
 * Answers the game's input questions from the InputSystem of the current engine and keeps no state
 * of its own. Each call looks that system up again; with no engine running, reads give a fixed
 * default and setters do nothing. Named buttons, mouse buttons and the key axes are all turned
 * into key codes, so they read the same held, down and up flags as plain keys.
 */
#include "engine/input/Input.h"

#include <array>

#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/world/Engine.h"

namespace engine {
namespace {

// A mouse move of 30 pixels in one frame reads as 3.
constexpr float kMouseAxisSensitivity = 0.1f;

// Up to three keys for one button; spare slots hold KeyCode::None.
struct ButtonKeys {
    std::string_view name;
    std::array<KeyCode, 3> keys;
};
constexpr std::array<ButtonKeys, 6> kButtons{{
    {"Fire1", {KeyCode::Mouse0, KeyCode::LeftControl, KeyCode::None}},
    {"Fire2", {KeyCode::Mouse1, KeyCode::LeftAlt, KeyCode::None}},
    {"Fire3", {KeyCode::Mouse2, KeyCode::LeftShift, KeyCode::None}},
    {"Jump", {KeyCode::Space, KeyCode::None, KeyCode::None}},
    {"Submit", {KeyCode::Return, KeyCode::KeypadEnter, KeyCode::Space}},
    {"Cancel", {KeyCode::Escape, KeyCode::None, KeyCode::None}},
}};

InputSystem* System() {
    Engine* engine = Engine::TryCurrent();
    return engine ? &engine->System<InputSystem>() : nullptr;
}

const ButtonKeys* FindButton(std::string_view name) {
    for (const auto& b : kButtons)
        if (b.name == name) return &b;
    Log::Error("Input button \"", name, "\" is not set up");
    return nullptr;
}

// True when at least one key of the button passes `pred`, so GetButtonDown also fires for a second
// key while the first is held. The name is looked up before the engine is tested, so an unknown
// name is logged even without an engine.
template <class Pred>
bool AnyKeyOf(std::string_view button, Pred pred) {
    InputSystem* input = System();
    const ButtonKeys* b = FindButton(button);
    if (!input || !b) return false;
    // None is skipped because InputSystem::Index also sends out-of-range key codes to its slot.
    for (KeyCode key : b->keys)
        if (key != KeyCode::None && pred(*input, key)) return true;
    return false;
}

bool ValidMouseButton(int button) {
    if (button >= 0 && button <= 2) return true;
    Log::Error("Mouse button ", button, " does not exist");
    return false;
}

// Counts on Mouse0, Mouse1 and Mouse2 being adjacent in KeyCode; check the index with
// ValidMouseButton first.
KeyCode MouseKey(int button) { return static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + button); }

// Opposite directions cancel: right and left together give 0. Both keys of one direction still
// give 1, not 2.
float KeyAxis(const InputSystem& input, KeyCode plusA, KeyCode plusB, KeyCode minusA, KeyCode minusB) {
    float value = 0;
    if (input.held(plusA) || input.held(plusB)) value += 1;
    if (input.held(minusA) || input.held(minusB)) value -= 1;
    return value;
}

}  // namespace

bool Input::GetKey(KeyCode key) {
    InputSystem* input = System();
    return input && input->held(key);
}
bool Input::GetKeyDown(KeyCode key) {
    InputSystem* input = System();
    return input && input->down(key);
}
bool Input::GetKeyUp(KeyCode key) {
    InputSystem* input = System();
    return input && input->up(key);
}
bool Input::anyKey() {
    InputSystem* input = System();
    return input && input->anyHeld();
}
bool Input::anyKeyDown() {
    InputSystem* input = System();
    return input && input->anyDown();
}

bool Input::GetButton(std::string_view name) {
    return AnyKeyOf(name, [](const InputSystem& s, KeyCode k) { return s.held(k); });
}
bool Input::GetButtonDown(std::string_view name) {
    return AnyKeyOf(name, [](const InputSystem& s, KeyCode k) { return s.down(k); });
}
bool Input::GetButtonUp(std::string_view name) {
    return AnyKeyOf(name, [](const InputSystem& s, KeyCode k) { return s.up(k); });
}

// The engine is tested inside the branches, so a known axis quietly reads 0 without one, while an
// unknown name is logged either way.
float Input::GetAxisRaw(std::string_view name) {
    InputSystem* input = System();
    float value = 0;
    if (name == "Mouse X") {
        if (input) value = input->mouseDelta().x * kMouseAxisSensitivity;
    } else if (name == "Mouse Y") {
        if (input) value = input->mouseDelta().y * kMouseAxisSensitivity;
    } else if (name == "Horizontal") {
        if (input) value = KeyAxis(*input, KeyCode::RightArrow, KeyCode::D, KeyCode::LeftArrow, KeyCode::A);
    } else if (name == "Vertical") {
        if (input) value = KeyAxis(*input, KeyCode::UpArrow, KeyCode::W, KeyCode::DownArrow, KeyCode::S);
    } else {
        Log::Error("Input axis \"", name, "\" is not set up");
    }
    return value;
}

// No smoothing: headless frames are stepped, and a ramp would only blur tests.
float Input::GetAxis(std::string_view name) { return GetAxisRaw(name); }

Vector3 Input::mousePosition() {
    InputSystem* input = System();
    return input ? ToVector3(input->mousePosition()) : Vector3::zero;
}

// The range check comes first, so a bad index is logged and not turned into a key code.
bool Input::GetMouseButton(int button) { return ValidMouseButton(button) && GetKey(MouseKey(button)); }
bool Input::GetMouseButtonDown(int button) { return ValidMouseButton(button) && GetKeyDown(MouseKey(button)); }
bool Input::GetMouseButtonUp(int button) { return ValidMouseButton(button) && GetKeyUp(MouseKey(button)); }

int Input::touchCount() {
    InputSystem* input = System();
    return input ? static_cast<int>(input->touches().size()) : 0;
}

// Returns a copy, which stays as it is when the next frame changes the touch list. The default
// touch given on failure has finger 0 and phase Began, like a real one, so check touchCount
// beforehand.
Touch Input::GetTouch(int index) {
    InputSystem* input = System();
    if (!input || index < 0 || index >= static_cast<int>(input->touches().size())) {
        Log::Error("Touch index ", index, " is out of range (", touchCount(), " touches)");
        return Touch{};
    }
    return input->touches()[static_cast<size_t>(index)];
}

// This option and the two below read true without an engine, matching InputSystem's initial
// values.
bool Input::multiTouchEnabled() {
    InputSystem* input = System();
    return !input || input->multiTouchEnabled;
}
void Input::SetMultiTouchEnabled(bool value) {
    if (InputSystem* input = System()) input->multiTouchEnabled = value;
}
bool Input::touchSupported() {
    InputSystem* input = System();
    return !input || input->touchSupported;
}
void Input::SetTouchSupported(bool value) {
    if (InputSystem* input = System()) input->touchSupported = value;
}
bool Input::simulateMouseWithTouches() {
    InputSystem* input = System();
    return !input || input->simulateMouseWithTouches;
}
void Input::SetSimulateMouseWithTouches(bool value) {
    if (InputSystem* input = System()) input->simulateMouseWithTouches = value;
}

// Clears the down and up flags too, so no release is reported. Touches, the mouse position and
// queued events stay.
void Input::ResetInputAxes() {
    if (InputSystem* input = System()) input->ReleaseAll();
}

bool Input::IsPointerOverUI(int fingerId) {
    InputSystem* input = System();
    if (!input) return false;
    // Tests whether an override is set, not its value, so an override of false also wins over the
    // provider.
    if (input->pointerOverUI) return *input->pointerOverUI;
    return input->pointerOverUIProvider && input->pointerOverUIProvider(fingerId);
}
void Input::SetPointerOverUI(bool over) {
    if (InputSystem* input = System()) input->pointerOverUI = over;
}
// Hands the decision back to the provider, which SetPointerOverUI(false) would not do.
void Input::ClearPointerOverUI() {
    if (InputSystem* input = System()) input->pointerOverUI.reset();
}
// An empty function removes the provider, as IsPointerOverUI tests it before calling.
void Input::SetPointerOverUIProvider(std::function<bool(int)> provider) {
    if (InputSystem* input = System()) input->pointerOverUIProvider = std::move(provider);
}

}  // namespace engine
