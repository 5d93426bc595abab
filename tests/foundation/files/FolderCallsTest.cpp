// JUCE's own folder walks turn every name into a juce::String as if it were
// UTF-8 and break on names that are not (reads and writes past the text,
// recursion without end); its unpacker trusts archives. Product code lists,
// copies, deletes and unpacks through the helpers in foundation/files, and
// this test fails when a JUCE walk comes back.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

namespace
{
// The source without its comments and string literals' contents, so a line
// that only mentions a call does not count.
std::string codeOf(const std::string& text)
{
    std::string code;
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        if (text.compare(i, 2, "//") == 0)
            i = std::min(text.find('\n', i), text.size()) - 1;
        else if (text.compare(i, 2, "/*") == 0)
            i = std::min(text.find("*/", i + 2), text.size() - 2) + 1;
        else if (text[i] == '"' || text[i] == '\'')
        {
            const auto quote = text[i];
            for (++i; i < text.size() && text[i] != quote; ++i)
                if (text[i] == '\\')
                    ++i;
            code += quote;
            code += quote;
        }
        else
            code += text[i];
    }
    return code;
}
} // namespace

TEST(FolderCalls, ProductCodeUsesNoJuceFolderWalkOrUnpacker)
{
    const std::regex banned(R"(\b(findChildFiles|RangedDirectoryIterator|DirectoryIterator|deleteRecursively|)"
                            R"(getNumberOfChildFiles|containsSubDirectories|copyDirectoryTo|DirectoryContentsList|)"
                            R"(ZipFile|uncompressTo|uncompressEntry)\b)");
    const std::filesystem::path source(TAMBRIX_SOURCE_DIR);
    int scanned = 0;
    for (const auto* folder : {"foundation", "gui", "plugin", "sequencer", "sampler", "instrument", "editor",
                               "standalone", "targets"})
        for (const auto& entry : std::filesystem::recursive_directory_iterator(source / folder))
        {
            const auto extension = entry.path().extension();
            if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".h"))
                continue;
            std::ifstream in(entry.path());
            std::stringstream text;
            text << in.rdbuf();
            const auto code = codeOf(text.str());
            ++scanned;
            for (std::sregex_iterator it(code.begin(), code.end(), banned), end; it != end; ++it)
                ADD_FAILURE() << std::filesystem::relative(entry.path(), source).string() << " calls " << it->str()
                              << ": use the helpers of foundation/files";
        }
    EXPECT_GT(scanned, 100) << "the source folders were not found";
}

TEST(FolderCalls, CommentsAndTextsDoNotCount)
{
    EXPECT_EQ(codeOf("a // findChildFiles\nb /* deleteRecursively */ c \"ZipFile\\\" x\" d"), "a \nb  c \"\" d");
}
