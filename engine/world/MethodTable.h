#pragma once
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace engine {

class Kestrane;

enum class SendMessageOptions { RequireReceiver, DontRequireReceiver };

// The single optional argument of a message (animation events, scene-wired buttons).
enum class MessageArgKind : uint8_t { None, Int, Float, String };

struct MessageArg {
    MessageArgKind kind = MessageArgKind::None;
    int intValue = 0;
    float floatValue = 0.0f;
    const std::string* stringValue = nullptr;
};

// A class's methods callable by name (delayed calls, messages). Names are views into the class's static
// table, so scheduling a call by name copies no string.
class MethodTableBase {
public:
    virtual ~MethodTableBase() = default;

    // Index of the entry `name` taking `kind`, or -1.
    int Find(std::string_view name, MessageArgKind kind) const;
    // The entry a message with `arg` reaches: one taking that argument, else one taking none.
    int FindReceiver(std::string_view name, MessageArgKind kind) const;
    std::string_view NameAt(int index) const { return m_Names[static_cast<size_t>(index)]; }
    MessageArgKind KindAt(int index) const { return m_Kinds[static_cast<size_t>(index)]; }
    int size() const { return static_cast<int>(m_Names.size()); }

    virtual void Call(Kestrane* target, int index, const MessageArg& arg) const = 0;

protected:
    std::vector<std::string_view> m_Names;
    std::vector<MessageArgKind> m_Kinds;
};

// Declared by a class as `static const MethodTable<Turret>& Methods()`; found when the component is
// added. A derived class extends its base's table: `MethodTable<Derived> t{Base::Methods(), {...}}`
// (an entry of the same name and argument replaces the base's).
template <class T>
class MethodTable final : public MethodTableBase {
public:
    using Method = std::variant<void (T::*)(), void (T::*)(int), void (T::*)(float), void (T::*)(const std::string&)>;

    struct Item {
        Item(std::string_view name, void (T::*method)()) : name(name), method(method) {}
        Item(std::string_view name, void (T::*method)(int)) : name(name), method(method) {}
        Item(std::string_view name, void (T::*method)(float)) : name(name), method(method) {}
        Item(std::string_view name, void (T::*method)(const std::string&)) : name(name), method(method) {}
        std::string_view name;
        Method method;
    };

    MethodTable(std::initializer_list<Item> items) { Add(items); }

    template <class Base>
    requires std::is_base_of_v<Base, T> MethodTable(const MethodTable<Base>& base, std::initializer_list<Item> items) {
        for (const auto& item : base.items())
            std::visit([&](auto method) { Put(Item(item.name, Upcast(method))); }, item.method);
        Add(items);
    }

    const std::vector<Item>& items() const { return m_Items; }

    void Call(Kestrane* target, int index, const MessageArg& arg) const override {
        T* self = static_cast<T*>(target);
        std::visit(
            [&](auto method) {
                using M = decltype(method);
                if constexpr (std::is_same_v<M, void (T::*)(int)>)
                    (self->*method)(arg.intValue);
                else if constexpr (std::is_same_v<M, void (T::*)(float)>)
                    (self->*method)(arg.floatValue);
                else if constexpr (std::is_same_v<M, void (T::*)(const std::string&)>)
                    (self->*method)(arg.stringValue ? *arg.stringValue : std::string());
                else
                    (self->*method)();
            },
            m_Items[static_cast<size_t>(index)].method);
    }

private:
    template <class R, class B, class... A>
    static auto Upcast(R (B::*method)(A...)) -> R (T::*)(A...) {
        return method;
    }
    static MessageArgKind KindOf(const Method& method) { return static_cast<MessageArgKind>(method.index()); }

    void Add(std::initializer_list<Item> items) {
        for (const auto& item : items) Put(item);
    }
    void Put(const Item& item) {
        const MessageArgKind kind = KindOf(item.method);
        const int existing = Find(item.name, kind);
        if (existing >= 0) {
            m_Items[static_cast<size_t>(existing)] = item;
            return;
        }
        m_Items.push_back(item);
        m_Names.push_back(item.name);
        m_Kinds.push_back(kind);
    }

    std::vector<Item> m_Items;
};

// The table a class declares, if any (a class without one inherits its base's).
template <class T>
const MethodTableBase* MethodTableOf() {
    if constexpr (requires { T::Methods(); })
        return &T::Methods();
    else
        return nullptr;
}

}  // namespace engine
