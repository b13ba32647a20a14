#include "game/core/utilities/StringCompress.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "engine/core/Log.h"

namespace drennvale {
namespace {

std::string Fixture(const std::string& name) {
    std::ifstream in(std::string(DRENN_FIXTURES_DIR) + "/core/" + name, std::ios::binary);
    EXPECT_TRUE(in) << "missing fixture " << name;
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(StringCompress, DecompressesTextMadeByTheSystemGzipAndBase64Tools) {
    // Made with `gzip -c -9 compress_text.txt | base64`: carries the tool's file name and time header and
    // Base64 line breaks.
    const auto text = StringCompress::Decompress(Fixture("compress_text.gz.b64"));
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(*text, Fixture("compress_text.txt"));
}

TEST(StringCompress, RoundTripsText) {
    for (const std::string& text :
         {std::string("abc"), std::string(""), Fixture("compress_text.txt"), std::string(100000, 'x') + "tail"}) {
        const auto back = StringCompress::Decompress(StringCompress::Compress(text));
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(*back, text);
    }
}

TEST(StringCompress, CompressesToWhatTheSystemToolsRead) {
    // compress_ours.b64 is our own Compress of compress_text.txt, checked with
    // `base64 -d compress_ours.b64 | gunzip`, which gives the text back.
    const std::string ours = Fixture("compress_ours.b64");
    EXPECT_EQ(StringCompress::Decompress(ours), Fixture("compress_text.txt"));
    // Fresh output has the same form: one Base64 line, a plain gzip header (magic, deflate, no name, no
    // time). The deflate bytes after it may differ between zlib releases, so they are not compared.
    const std::string fresh = StringCompress::Compress(Fixture("compress_text.txt"));
    EXPECT_EQ(fresh.find_first_of("\r\n"), std::string::npos);
    EXPECT_EQ(fresh.substr(0, 12), "H4sIAAAAAAAA");
    EXPECT_EQ(ours.substr(0, 12), "H4sIAAAAAAAA");
}

TEST(StringCompress, KeepsUtf8TextBothWays) {
    // Characters of any UTF-8 length come back as they went in.
    const std::string text =
        "caf\xC3\xA9 \xE2\x82\xAC"
        "5 \xF0\x9F\x98\x80!";
    EXPECT_EQ(StringCompress::Decompress(StringCompress::Compress(text)), text);
    // The tools compressed the UTF-8 bytes of "café €5"; our own compression of them gives them back too.
    EXPECT_EQ(StringCompress::Decompress(Fixture("compress_utf8.gz.b64")), Fixture("compress_utf8.txt"));
    const std::string ours = StringCompress::Compress(Fixture("compress_utf8.txt"));
    EXPECT_EQ(StringCompress::Decompress(ours),
              "caf\xC3\xA9 \xE2\x82\xAC"
              "5");
}

TEST(StringCompress, InvalidInputFailsWithALoggedErrorAndNoText) {
    const std::string good = StringCompress::Compress(Fixture("compress_text.txt"));
    struct Case {
        std::string input;
        const char* error;
    };
    const Case cases[] = {
        {"not base64!", "StringCompress: the text is not valid Base64"},
        {"abc", "StringCompress: the text is not valid Base64"},
        {"YWJj", "StringCompress: the data is not a complete gzip stream"},  // "abc", not gzip
        {"", "StringCompress: the data is not a complete gzip stream"},
        {good.substr(0, good.size() - 8) + "AAAAAAA=", "StringCompress: the data is not a complete gzip stream"},
        {good.substr(0, 40), "StringCompress: the data is not a complete gzip stream"},  // truncated
        // `(printf abc | gzip -c -n; printf junk) | base64`: bytes after the stream are not ignored.
        {Fixture("compress_trailing.gz.b64"), "StringCompress: the data is not a complete gzip stream"},
    };
    for (const Case& c : cases) {
        engine::LogCapture capture;
        EXPECT_FALSE(StringCompress::Decompress(c.input).has_value()) << c.input;
        EXPECT_EQ(capture.Errors(), std::vector<std::string>{c.error}) << c.input;
    }
}

TEST(StringCompress, RefusesTextPastTheSizeCap) {
    engine::LogCapture capture;
    // Nine mebibytes of zero bytes, compressed by the system tools to a few kilobytes.
    EXPECT_FALSE(StringCompress::Decompress(Fixture("compress_9mib_zeros.gz.b64")).has_value());
    EXPECT_TRUE(capture.ContainsError("StringCompress: the decompressed text exceeds 8388608 bytes"));

    const std::string atCap(StringCompress::kMaxDecompressedSize, 'a');
    const auto back = StringCompress::Decompress(StringCompress::Compress(atCap));
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->size(), atCap.size());
}

}  // namespace
}  // namespace drennvale
