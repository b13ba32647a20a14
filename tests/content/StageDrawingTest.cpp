/*
 * Runs the application with its stage drawing options and checks what comes out: the exit code,
 * the printed text and the SVG file. A small reader turns the file into a flat list of elements,
 * checks that tags and attributes are well formed, and notes for an element which route group
 * encloses it. The first test then counts figures and lines per route and compares them with the
 * stage layout loaded from the same resources. The second covers a missing stage and incomplete
 * options.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/data/Resources.h"
#include "engine/data/TextFile.h"
#include "game/data/StageData.h"
#include "tests/content/AppRun.h"

namespace {

using content::RunApp;
namespace fs = std::filesystem;

// What a small XML reader sees: every element with its attributes and the route group it stands in.
struct Element {
    std::string name;
    std::map<std::string, std::string> attributes;
    std::string route;  // id of the enclosing route group, if any
};

// Reads the document; an error text when it is not well-formed.
std::string ReadXml(const std::string& text, std::vector<Element>& out) {
    // A stack of the elements still open. The route is kept beside the name so that a child can
    // inherit it from the entry on top.
    std::vector<std::pair<std::string, std::string>> open;  // name, route
    std::size_t i = 0;
    bool root = false;
    auto isName = [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == ':' || c == '_';
    };
    // Jumps from one '<' to the next, so text between tags is passed over unread.
    while ((i = text.find('<', i)) != std::string::npos) {
        if (text.compare(i, 2, "<?") == 0) {
            // The index is left on the closing mark, which holds no '<', so the next search goes
            // on behind it.
            i = text.find("?>", i);
            if (i == std::string::npos) return "an unclosed declaration";
            continue;
        }
        if (text.compare(i, 4, "<!--") == 0) {
            i = text.find("-->", i);
            if (i == std::string::npos) return "an unclosed comment";
            continue;
        }
        if (text.compare(i, 2, "</") == 0) {
            const std::size_t end = text.find('>', i);
            if (end == std::string::npos) return "an unclosed end tag";
            const std::string name = text.substr(i + 2, end - i - 2);
            // An end tag must match the innermost open element, which rules out overlapping as
            // well as surplus end tags.
            if (open.empty() || open.back().first != name) return "</" + name + "> closes nothing open";
            open.pop_back();
            i = end + 1;
            continue;
        }
        Element element;
        std::size_t p = i + 1;
        while (p < text.size() && isName(text[p])) element.name += text[p++];
        if (element.name.empty()) return "a tag without a name";
        // An empty stack after a root has been seen means that the root is already closed.
        if (open.empty() && root) return "a second root element";
        root = true;
        bool selfClosing = false;
        for (;;) {
            while (p < text.size() && std::isspace(static_cast<unsigned char>(text[p]))) ++p;
            if (p >= text.size()) return "an unclosed <" + element.name + ">";
            if (text[p] == '>') break;
            if (text.compare(p, 2, "/>") == 0) {
                selfClosing = true;
                // Steps over the slash, so that both ways out of the loop leave p on the '>' and
                // the scan can resume at p + 1.
                ++p;
                break;
            }
            std::string key;
            while (p < text.size() && isName(text[p])) key += text[p++];
            // A value must follow its name directly as an equals sign and a double quote. The
            // length test comes first because two characters are read from p.
            if (key.empty() || p + 1 >= text.size() || text[p] != '=' || text[p + 1] != '"')
                return "a malformed attribute in <" + element.name + ">";
            const std::size_t close = text.find('"', p + 2);
            if (close == std::string::npos) return "an unclosed attribute value";
            const std::string value = text.substr(p + 2, close - p - 2);
            if (value.find('<') != std::string::npos) return "'<' in an attribute value";
            // emplace refuses a key that is already there, which is how a repeated attribute is
            // noticed.
            if (!element.attributes.emplace(key, value).second) return "a repeated attribute " + key;
            p = close + 1;
        }
        // Inherits the parent's route unless the element opens one itself. Inside the group
        // "route-0", a line gets the route "route-0"; once that group's end tag pops the stack,
        // later siblings no longer do.
        element.route = open.empty() ? "" : open.back().second;
        if (element.name == "g" && element.attributes["class"] == "route") element.route = element.attributes["id"];
        // A self-closing element has no end tag to pop it, so it must not be pushed. The push
        // copies the name and route, and so has to come before the move below.
        if (!selfClosing) open.emplace_back(element.name, element.route);
        out.push_back(std::move(element));
        i = p + 1;
    }
    if (!open.empty()) return "<" + open.back().first + "> is never closed";
    if (!root) return "no root element";
    return "";
}

TEST(StageDrawingTest, TheStagePictureIsWellFormedSvgWithEveryRouteAndItsFigures) {
    const fs::path file = fs::temp_directory_path() / "drenn-stage-picture-test.svg";
    // Clears a picture left by an earlier run, so that the file read below was written by this
    // one.
    fs::remove(file);
    std::string output;
    ASSERT_EQ(RunApp("--draw-stage 0 2 --svg '" + file.string() + "'", output), 0) << output;
    EXPECT_EQ(output.find("error:"), std::string::npos) << output;
    std::string svg;
    ASSERT_TRUE(engine::ReadTextFile(file, svg));
    fs::remove(file);

    std::vector<Element> elements;
    ASSERT_EQ(ReadXml(svg, elements), "");
    ASSERT_FALSE(elements.empty());
    EXPECT_EQ(elements[0].name, "svg");
    EXPECT_EQ(elements[0].attributes["xmlns"], "http://www.w3.org/2000/svg");

    // The same chapter 0 and stage 2 as on the command line, so the layout is the measure for the
    // picture.
    const auto layout = engine::Resources::Load<drennvale::StageData>("Stages/chapter00/stage02");
    ASSERT_TRUE(layout.has_value());
    std::map<std::string, int> figures, lines;
    int routes = 0, stageBounds = 0, players = 0;
    for (const Element& e : elements) {
        if (e.name == "g" && e.attributes.count("class")) {
            const std::string& kind = e.attributes.at("class");
            // Each comparison adds 0 or 1.
            routes += kind == "route";
            stageBounds += kind == "bounds";
            players += kind == "player";
        }
        if (e.route.empty()) continue;
        figures[e.route] += e.name == "polygon";
        lines[e.route] += e.name == "line";
    }
    EXPECT_EQ(stageBounds, 1);
    EXPECT_EQ(players, 1);
    // Fatal on a mismatch, because the loop below pairs layout entries with route ids by index.
    ASSERT_EQ(routes, static_cast<int>(layout->enemiesData.size()));
    for (std::size_t i = 0; i < layout->enemiesData.size(); ++i) {
        const auto& entry = layout->enemiesData[i];
        const std::string id = "route-" + std::to_string(i);
        // With three way points, one of them an attack, the picture needs at least 3 * 2 - 1 + 1 =
        // 6 polygons in the route and exactly one line.
        int attacks = 0;
        for (const auto& point : entry.wayPoints)
            attacks += point.shootMode != drennvale::EnemyWayPoint::PoseType::None;
        // A waiting figure per point, an attack figure per attack, and at least one figure per leg.
        EXPECT_GE(figures[id], static_cast<int>(entry.wayPoints.size() * 2 - 1) + attacks) << id;
        EXPECT_EQ(lines[id], attacks) << id;
    }
}

TEST(StageDrawingTest, AMissingStageOrIncompleteOptionsFailWithAReason) {
    // Exit code 1 stands for a valid command whose stage does not exist, 2 for a command line that
    // cannot be used.
    struct Case {
        const char* arguments;
        int exitCode;
        const char* expected;
    };
    const fs::path file = fs::temp_directory_path() / "drenn-stage-picture-missing.svg";
    const std::string svg = " --svg '" + file.string() + "'";
    const Case cases[] = {
        {"--draw-stage 7 0", 1, "no stage layout for chapter 7"},
        {"--draw-stage 0 x", 2, "--draw-stage needs a chapter and a stage number"},
        {"--draw-stage 0 -1", 2, "--draw-stage needs a chapter and a stage number"},
    };
    for (const Case& c : cases) {
        std::string output;
        EXPECT_EQ(RunApp(c.arguments + svg, output), c.exitCode) << c.arguments << "\n" << output;
        EXPECT_NE(output.find(c.expected), std::string::npos) << c.arguments << "\n" << output;
    }
    std::string output;
    EXPECT_EQ(RunApp("--draw-stage 0 1", output), 2);  // no file to write
    EXPECT_NE(output.find("--svg FILE"), std::string::npos) << output;
    // Neither the failed cases nor the call without a target may leave a picture behind.
    EXPECT_FALSE(fs::exists(file));
}

}  // namespace
