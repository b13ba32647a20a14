/*
 * Checks how JSON text and plain C++ records are turned into each other through the JsonFields
 * tables that the records declare. ParseJson makes a Json value from text, overwrite or decode
 * writes it into a record, and to_json or to_ordered_json followed by DumpJson goes the other way.
 * overwrite builds on the values the target already holds, while decode can create a record that
 * starts from its defaults. A failed call leaves its target as it was and reports the path of the
 * offending value with a message. The last tests cover the text helpers, integral floats and the
 * nesting bound.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/data/Json.h"

using namespace engine;

namespace {

// The gap in the numbers shows that JSON holds the enumerator's value and not its position: Bow
// stands at index 2 but is written and read as 3.
enum class Kind { None = -1, Sword = 0, Bow = 3 };

// The defaults are not zero, so a test can tell a field that was left alone from one that was
// zeroed.
struct Damage {
    int amount = 5;
    float scale = 1.5f;
    static auto JsonFields() { return std::tuple{Field("amount", &Damage::amount), Field("scale", &Damage::scale)}; }
};

struct Item {
    std::string id = "none";
    int level = 1;
    static auto JsonFields() { return std::tuple{Field("id", &Item::id), Field("level", &Item::level)}; }
};

// Brings together the kinds of value the mapping has to handle: scalars, optionals, lists, a fixed
// array, a map, an enum, a nested record and free-form Json. The defaults are distinctive, such as
// 7 for count, so that a reset, a kept value and a written one can be told apart.
struct Record {
    bool active = true;
    int count = 7;
    std::int64_t time = 0;
    std::uint8_t small = 0;
    float ratio = 0.25f;
    double precise = 0.5;
    std::string name = "start";
    std::optional<std::string> error;
    std::optional<std::vector<int>> skills;
    std::vector<Item> items;
    // The array cannot grow or shrink, so a JSON array of another length is an error: [1,2] is
    // refused, where the vectors above take any number of entries.
    std::array<float, 3> perRarity{1, 2, 3};
    std::map<std::string, int> counters;
    Kind kind = Kind::Sword;
    Damage weapon;
    Json extra;
    // A member is read and written through its entry here. One that is left out of the table is
    // not mapped, as stat in ListedBase shows.
    static auto JsonFields() {
        return std::tuple{Field("active", &Record::active),       Field("count", &Record::count),
                          Field("time", &Record::time),           Field("small", &Record::small),
                          Field("ratio", &Record::ratio),         Field("precise", &Record::precise),
                          Field("name", &Record::name),           Field("error", &Record::error),
                          Field("skills", &Record::skills),       Field("items", &Record::items),
                          Field("perRarity", &Record::perRarity), Field("counters", &Record::counters),
                          Field("kind", &Record::kind),           Field("weapon", &Record::weapon),
                          Field("extra", &Record::extra)};
    }
};

struct Base {
    std::string id;
    float stat = 1;
    static auto JsonFields() { return std::tuple{Field("id", &Base::id), Field("stat", &Base::stat)}; }
};
// The inherited id is listed through the derived name, yet &ListedBase::id has the type of a
// pointer to a member of Base, so Field must cope with both classes in one table. stat is left
// out, which makes its key an unknown one for this record.
struct ListedBase : Base {
    int magSize = 1;
    static auto JsonFields() {
        return std::tuple{Field("id", &ListedBase::id), Field("magSize", &ListedBase::magSize)};
    }
};
// Puts the base table in front of its own field. The call must name Base, because the JsonFields
// declared here hides the inherited one.
struct JoinedBase : Base {
    int burst = 1;
    static auto JsonFields() {
        return std::tuple_cat(Base::JsonFields(), std::tuple{Field("burst", &JoinedBase::burst)});
    }
};

// A parse failure is recorded with its error text but does not stop the test, which goes on with
// whatever ParseJson left in j.
Json Parse(std::string_view text) {
    Json j;
    std::string error;
    EXPECT_TRUE(ParseJson(text, j, &error)) << error;
    return j;
}

}  // namespace

TEST(JsonMapping, OverwriteKeepsMissingAndNullKeysAndIgnoresUnknownOnes) {
    Record r;
    // The values set here differ from the defaults. If count came back as 7 or weapon.amount as 5,
    // overwrite would have reset the record before writing to it.
    r.count = 40;
    r.error = "kept";
    r.skills = std::vector<int>{9};
    r.weapon.amount = 11;
    // For overwrite a null means "no value given", even for the optionals, so error and skills
    // keep their contents. decode treats null differently, as the next test shows.
    auto result = overwrite(Parse(R"({"count":null,"name":"x","error":null,"skills":null,"newServerField":[1],
                                      "weapon":{"scale":3}})"),
                            r);
    ASSERT_TRUE(result) << result.key << ": " << result.message;
    EXPECT_EQ(r.count, 40);
    EXPECT_EQ(r.name, "x");
    EXPECT_EQ(r.error, "kept");
    EXPECT_EQ(r.skills, std::vector<int>{9});
    EXPECT_TRUE(r.active);
    EXPECT_EQ(r.weapon.amount, 11);  // nested records are overwritten in place
    EXPECT_FLOAT_EQ(r.weapon.scale, 3);
}

TEST(JsonMapping, DecodeOfEmptyObjectGivesDefaultsAndNullClearsOptionals) {
    auto r = decode<Record>(Parse("{}"));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->count, 7);
    EXPECT_EQ(r->name, "start");
    EXPECT_FALSE(r->error);
    EXPECT_FALSE(r->skills);
    EXPECT_EQ(r->weapon.amount, 5);

    Record out;
    out.error = "old";
    ASSERT_TRUE(decode(Parse(R"({"error":"bad thing","skills":[1,2]})"), out));
    EXPECT_EQ(out.error, "bad thing");
    EXPECT_EQ(out.skills, (std::vector<int>{1, 2}));
    // The target still holds "bad thing" from the call before, and an explicit null empties the
    // optional.
    ASSERT_TRUE(decode(Parse(R"({"error":null})"), out));
    EXPECT_FALSE(out.error);
}

TEST(JsonMapping, WrongTypeIsReportedWithItsPathAndChangesNothing) {
    struct Case {
        const char* json;
        const char* key;
        const char* message;
    };
    // The key is the path to the failing value, so a bad id in the third item gives items[2].id,
    // and a wrong type at the root gives an empty key. Integral floats pass the type check and
    // then fail on range: 3e9 is above 2147483647 and is reported as the integer 3000000000, while
    // 2.5 is refused for its fraction. 1e300 is too large for any 64-bit integer and is reported
    // as a number.
    const Case cases[] = {
        {R"({"count":"3"})", "count", "expected an integer, got a string"},
        {R"({"count":2.5})", "count", "expected an integer, got a float"},
        {R"({"count":-0.5})", "count", "expected an integer, got a float"},
        {R"({"count":3e9})", "count", "integer 3000000000 out of range"},
        {R"({"small":256.0})", "small", "integer 256 out of range"},
        {R"({"time":1e300})", "time", "number 1e+300 out of range"},
        {R"({"count":3000000000})", "count", "integer 3000000000 out of range"},
        {R"({"small":-1})", "small", "integer -1 out of range"},
        {R"({"active":1})", "active", "expected a boolean, got an integer"},
        {R"({"ratio":true})", "ratio", "expected a number, got a boolean"},
        {R"({"ratio":1e39})", "ratio", "number 1e+39 out of range"},
        {R"({"weapon":{"scale":-3.5e38}})", "weapon.scale", "number -3.5e+38 out of range"},
        {R"({"name":5})", "name", "expected a string, got an integer"},
        {R"({"weapon":{"amount":"x"}})", "weapon.amount", "expected an integer, got a string"},
        {R"({"weapon":[]})", "weapon", "expected an object, got an array of 0 entries"},
        {R"({"items":[{"id":"a"},{"id":"b"},{"id":4}]})", "items[2].id", "expected a string, got an integer"},
        {R"({"perRarity":[1,2]})", "perRarity", "expected an array of 3 entries, got an array of 2 entries"},
        {R"({"counters":{"a":1,"b":"2"}})", "counters.b", "expected an integer, got a string"},
        {R"({"skills":[1,{}]})", "skills[1]", "expected an integer, got an object"},
        {R"({"kind":"Bow"})", "kind", "expected an integer, got a string"},
        {R"([1,2])", "", "expected an object, got an array of 2 entries"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        Record r;
        r.name = "mine";
        // The first keys are valid: a partial write must not survive the failure.
        Json j = Parse(c.json);
        // Adds a valid count of 99 unless the case brings its own, and the next line does the same
        // for name. In the weapon cases the document thus holds good values beside the bad one,
        // and the checks for 7 and "mine" show that none of them was kept. The root array has no
        // keys to add to.
        if (j.is_object()) j["count"] = j.contains("count") ? j["count"] : Json(99);
        if (j.is_object() && !j.contains("name")) j["name"] = "changed";
        auto result = overwrite(j, r);
        EXPECT_FALSE(result);
        EXPECT_EQ(result.key, c.key);
        EXPECT_EQ(result.message, c.message);
        EXPECT_EQ(r.name, "mine");
        EXPECT_EQ(r.count, 7);

        Record decoded;
        decoded.name = "mine";
        // decode into an existing record keeps the old contents on failure too, and the form that
        // returns a record comes back empty.
        EXPECT_FALSE(decode(j, decoded));
        EXPECT_EQ(decoded.name, "mine");
        EXPECT_FALSE(decode<Record>(j));
    }
}

TEST(JsonMapping, ValuesRoundTripIncludingLargeIntegersAndShortFloats) {
    Record r;
    r.active = false;
    // Written as a subtraction because 2147483648 does not fit in an int. The expression stays an
    // int and yields its smallest value.
    r.count = -2147483647 - 1;
    r.time = 1700000000123;  // above 2^31
    r.small = 255;
    r.ratio = 0.1f;
    r.precise = 0.1;
    r.name = "naïve";
    r.error = "e";
    r.items = {{"a", 2}, {"b", 3}};
    r.perRarity = {0.3f, 1e-7f, 123456.7f};
    r.counters = {{"x", 1}, {"y", -4}};
    r.kind = Kind::Bow;
    r.weapon = {9, 2.5f};
    r.extra = Parse(R"({"free":[1,"form"]})");

    Json j = to_json(r);
    // As a double, 0.1f is about 0.100000001490116. The output is nevertheless 0.1, the short form
    // that still reads back as the same float.
    EXPECT_EQ(DumpJson(j["ratio"]), "0.1");
    EXPECT_EQ(DumpJson(j["perRarity"]), "[0.3,1e-07,123456.7]");
    EXPECT_EQ(DumpJson(j["time"]), "1700000000123");
    EXPECT_EQ(j["kind"], 3);
    // An empty optional is written as a null key rather than left out, and decoding that null
    // gives an empty optional again.
    EXPECT_TRUE(j["skills"].is_null());

    // Goes through text instead of decoding j directly, so that losses in printing or parsing
    // would show up as well.
    auto back = decode<Record>(Parse(DumpJson(j)));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->active, false);
    EXPECT_EQ(back->count, r.count);
    EXPECT_EQ(back->time, 1700000000123);
    EXPECT_EQ(back->small, 255);
    EXPECT_EQ(back->ratio, 0.1f);
    EXPECT_EQ(back->precise, 0.1);
    EXPECT_EQ(back->name, "naïve");
    EXPECT_EQ(back->error, "e");
    EXPECT_FALSE(back->skills);
    ASSERT_EQ(back->items.size(), 2u);
    EXPECT_EQ(back->items[1].id, "b");
    EXPECT_EQ(back->items[1].level, 3);
    EXPECT_EQ(back->perRarity, r.perRarity);
    EXPECT_EQ(back->counters, r.counters);
    EXPECT_EQ(back->kind, Kind::Bow);
    EXPECT_EQ(back->weapon.amount, 9);
    EXPECT_EQ(back->extra, r.extra);
}

TEST(JsonMapping, FloatsUpToTheLargestFloatStillRead) {
    // FLT_MAX as written in its shortest form lies a little above it as a double.
    auto r = decode<Record>(Parse(R"({"ratio":3.4028235e38,"weapon":{"scale":-3.4028235e38},"precise":1e300})"));
    ASSERT_TRUE(r);
    // The written number is a little too large as a double but rounds to the largest float, so it
    // is accepted. 1e39 and -3.5e38 do not, and are refused in the failing cases above.
    EXPECT_EQ(r->ratio, std::numeric_limits<float>::max());
    EXPECT_EQ(r->weapon.scale, -std::numeric_limits<float>::max());
    EXPECT_EQ(r->precise, 1e300);  // doubles keep their own range
}

TEST(JsonMapping, IntegerIsAcceptedForFloatAndNullElementsAreDefaults) {
    auto r = decode<Record>(Parse(R"({"ratio":2,"precise":-3,"items":[null,{"level":4}],"perRarity":[1,null,3]})"));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->ratio, 2.0f);
    EXPECT_EQ(r->precise, -3.0);
    ASSERT_EQ(r->items.size(), 2u);
    // The null entry becomes a default Item and is not dropped, so the list keeps its length and
    // the later entries keep their positions.
    EXPECT_EQ(r->items[0].id, "none");
    EXPECT_EQ(r->items[1].id, "none");
    EXPECT_EQ(r->items[1].level, 4);
    // A null in the fixed array gives 0, the default of a float, and not the 2 that the record
    // itself puts there.
    EXPECT_EQ(r->perRarity, (std::array<float, 3>{1, 0, 3}));
}

TEST(JsonMapping, ContainersAreReplacedWhole) {
    Record r;
    r.items = {{"a", 1}, {"b", 2}};
    r.counters = {{"old", 1}};
    ASSERT_TRUE(overwrite(Parse(R"({"items":[{"level":5}],"counters":{"new":2}})"), r));
    ASSERT_EQ(r.items.size(), 1u);
    // The new entry is built from a fresh Item and not merged over the old first one, so its id is
    // "none" and not "a".
    EXPECT_EQ(r.items[0].id, "none");
    EXPECT_EQ(r.counters, (std::map<std::string, int>{{"new", 2}}));
}

TEST(JsonMapping, OrderedJsonKeepsTableOrder) {
    Item item{"z", 3};
    EXPECT_EQ(DumpJson(to_ordered_json(item)), R"({"id":"z","level":3})");
    Damage d{1, 2};
    // A float with a whole value is printed with a decimal point, as 2.0, which keeps it apart
    // from an integer.
    EXPECT_EQ(DumpJson(to_ordered_json(d)), R"({"amount":1,"scale":2.0})");
    OrderedJson in;
    // The keys come in the reverse of the table's order. Reading goes by key, so this makes no
    // difference.
    ASSERT_TRUE(ParseJson(R"({"level":8,"id":"q"})", in));
    Item read;
    ASSERT_TRUE(overwrite(in, read));
    EXPECT_EQ(read.id, "q");
    EXPECT_EQ(read.level, 8);
}

TEST(JsonMapping, InheritedFieldsByBasePointerOrJoinedTable) {
    ListedBase listed;
    listed.stat = 4;
    ASSERT_TRUE(overwrite(Parse(R"({"id":"w1","stat":9,"magSize":30})"), listed));
    EXPECT_EQ(listed.id, "w1");
    EXPECT_EQ(listed.stat, 4);  // not in this table
    EXPECT_EQ(listed.magSize, 30);

    auto joined = decode<JoinedBase>(Parse(R"({"id":"w2","stat":9,"burst":3})"));
    ASSERT_TRUE(joined);
    EXPECT_EQ(joined->id, "w2");
    EXPECT_EQ(joined->stat, 9);
    EXPECT_EQ(joined->burst, 3);
    // The order is that of the joined table, base fields first. Sorted by name, burst would have
    // come before id.
    EXPECT_EQ(DumpJson(to_ordered_json(*joined)), R"({"id":"w2","stat":9.0,"burst":3})");
}

TEST(JsonMapping, NonRecordTypesDecodeToo) {
    auto map = decode<std::map<std::string, std::string>>(Parse(R"({"a":"{}","b":"x"})"));
    ASSERT_TRUE(map);
    EXPECT_EQ(map->at("b"), "x");
    std::vector<Item> items;
    auto result = decode(Parse(R"([{"id":"a"},{"level":"2"}])"), items);
    EXPECT_FALSE(result);
    // The root is an array, so the path starts with an index and has no dot before it.
    EXPECT_EQ(result.key, "[1].level");
    // The first entry was valid, but the failure in the second keeps it from reaching the caller's
    // list.
    EXPECT_TRUE(items.empty());
}

TEST(JsonMapping, ParseAndTextHelpersNeverThrow) {
    // The 5 is a marker: a refused parse must leave the old value in place.
    Json j = 5;
    std::string error;
    EXPECT_FALSE(ParseJson("{\"a\":", j, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(j, 5);
    EXPECT_FALSE(ParseJson("", j));
    EXPECT_FALSE(ParseJson("{} trailing", j));

    Item item;
    auto bad = overwrite_text("{oops", item);
    EXPECT_FALSE(bad);
    // Malformed text fails before any field is looked at, so there is no path to report.
    EXPECT_EQ(bad.key, "");
    EXPECT_EQ(item.id, "none");
    EXPECT_TRUE(overwrite_text(R"({"id":"t"})", item));
    EXPECT_EQ(item.id, "t");
    Item decoded;
    EXPECT_TRUE(decode_text(R"({"level":2})", decoded));
    EXPECT_EQ(decoded.level, 2);

    // Invalid UTF-8 is replaced on output instead of throwing.
    EXPECT_EQ(DumpJson(Json(std::string("a\xff"))), "\"a\xEF\xBF\xBD\"");
    // The second argument is the indent per level. With 1, the entries go on lines of their own
    // and the innermost value has two spaces before it.
    EXPECT_EQ(DumpJson(Parse(R"({"b":[1]})"), 1), "{\n \"b\": [\n  1\n ]\n}");
}

TEST(JsonMapping, AnIntegralFloatReadsIntoAnInteger) {
    auto r = decode<Record>(Parse(R"({"count":30.0,"time":-4e15,"small":255.0,"kind":3.0,"skills":[1.0,-0.0]})"));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->count, 30);
    EXPECT_EQ(r->time, -4000000000000000);
    EXPECT_EQ(r->small, 255);
    EXPECT_EQ(r->kind, Kind::Bow);
    // What counts is the value and not how it is spelled: 1.0 reads as 1 and -0.0 as 0.
    EXPECT_EQ(r->skills, (std::vector<int>{1, 0}));
}

TEST(JsonMapping, ADocumentNestedTooDeeplyIsRefused) {
    // The first depth is one past the bound. The large ones would be likely to exhaust the stack
    // of a parser that recursed through the levels before refusing them.
    for (const int depth : {kMaxJsonDepth + 1, 100000, 1000000}) {
        SCOPED_TRACE(depth);
        for (const std::string& text : {std::string(depth, '[') + std::string(depth, ']'),
                                        std::string(depth, '[') + "1" + std::string(depth, ']'), [&] {
                                            // The opening part of an object level has several
                                            // characters, so it is appended in a loop, where the
                                            // arrays can use a repeated character.
                                            std::string t;
                                            for (int i = 0; i < depth; ++i) t += "{\"a\":";
                                            return t + "0" + std::string(depth, '}');
                                        }()}) {
            Json j = 5;
            std::string error;
            EXPECT_FALSE(ParseJson(text, j, &error));
            EXPECT_EQ(error, "nested deeper than 256 levels");
            EXPECT_EQ(j, 5);
        }
    }
    // Up to the bound, and brackets inside strings do not count.
    const std::string deepest = std::string(kMaxJsonDepth, '[') + std::string(kMaxJsonDepth, ']');
    Json j;
    EXPECT_TRUE(ParseJson(deepest, j));
    EXPECT_TRUE(ParseJson("[\"" + std::string(1000, '[') + "\\\"\"]", j));
    // The string holds 1000 brackets and one escaped quote, which makes 1001 characters. A depth
    // count that took the escaped quote for the end of the string would go wrong here.
    EXPECT_EQ(j[0].get<std::string>().size(), 1001u);
    Item item;
    auto result = decode_text(std::string(300, '[') + std::string(300, ']'), item);
    EXPECT_FALSE(result);
    EXPECT_EQ(result.message, "nested deeper than 256 levels");
}
