// SPDX-License-Identifier: MIT
#include "convertbatch.h"

#include "csscolour.h"

#include <string_view>

namespace prismal::cli {

namespace {

// Whether a line holds no colour at all: only white space and complete comments.
bool nothingButComments(std::string_view line)
{
    std::size_t i = 0;
    for (;;) {
        while (i < line.size() &&
               (line[i] == ' ' || line[i] == '\t' || line[i] == '\r' || line[i] == '\f'))
            ++i;
        if (i == line.size())
            return true;
        if (!line.substr(i).starts_with("/*"))
            return false;
        const std::size_t end = line.find("*/", i + 2);
        if (end == std::string_view::npos)
            return false;
        i = end + 2;
    }
}

// Each line of a message told about line N: "prismal: line N: …".
std::string numbered(const std::string &message, std::size_t lineNumber)
{
    static constexpr std::string_view kPrefix = "prismal: ";
    const std::string tag = "line " + std::to_string(lineNumber) + ": ";
    std::string out;
    std::size_t start = 0;
    while (start < message.size()) {
        std::size_t end = message.find('\n', start);
        end = end == std::string::npos ? message.size() : end + 1;
        const std::string_view line(message.data() + start, end - start);
        if (line.starts_with(kPrefix))
            out.append(kPrefix).append(tag).append(line.substr(kPrefix.size()));
        else
            out.append(line);
        start = end;
    }
    return out;
}

// Reads lines one at a time, each kept to a little over the longest colour text, so that a
// huge line cannot fill the memory; a line cut short still fails as too long.
class LineSource
{
public:
    virtual ~LineSource() = default;
    virtual int next() = 0; // a byte, or EOF

    bool line(std::string &text)
    {
        text.clear();
        int c = next();
        if (c == EOF)
            return false;
        for (; c != EOF && c != '\n'; c = next())
            if (text.size() <= formats::kMaxCssText)
                text.push_back(static_cast<char>(c));
        if (!text.empty() && text.back() == '\r')
            text.pop_back();
        return true;
    }
};

class FileSource : public LineSource
{
public:
    explicit FileSource(std::FILE *file) : m_file(file) {}
    int next() override { return getc_unlocked(m_file); }

private:
    std::FILE *m_file;
};

class TextSource : public LineSource
{
public:
    explicit TextSource(const std::string &text) : m_text(text) {}
    int next() override
    {
        return m_at < m_text.size() ? static_cast<unsigned char>(m_text[m_at++]) : EOF;
    }

private:
    const std::string &m_text;
    std::size_t m_at = 0;
};

// Converts every line; `write(out, err)` takes each line's result as it comes, false when it
// could not be written.
template <typename Write>
int convertAll(const ConvertRequest &request, LineSource &source, Write write)
{
    const ColourConverter converter(request);
    if (converter.problem()) {
        write(std::string(), converter.problem()->err);
        return converter.problem()->exitCode;
    }
    int exitCode = 0;
    std::string line;
    for (std::size_t number = 1; source.line(line); ++number) {
        if (nothingButComments(line))
            continue;
        const ConvertOutcome outcome = converter.convert(line);
        if (outcome.exitCode != 0)
            exitCode = 2;
        if (!write(outcome.out, numbered(outcome.err, number)))
            return 1;
    }
    return exitCode;
}

} // namespace

int runConvertBatch(const ConvertRequest &request, std::FILE *in, std::FILE *out, std::FILE *err)
{
    FileSource source(in);
    // stdout is fully buffered on a pipe; the notes go out as they come, as stderr does.
    const int exitCode =
        convertAll(request, source, [&](const std::string &text, const std::string &notes) {
            if (!notes.empty())
                std::fwrite(notes.data(), 1, notes.size(), err);
            return text.empty() || std::fwrite(text.data(), 1, text.size(), out) == text.size();
        });
    if (std::fflush(out) != 0 || std::ferror(out) != 0) {
        std::fputs("prismal: the output could not be written\n", err);
        return 1;
    }
    return exitCode;
}

BatchResult convertBatchText(const ConvertRequest &request, const std::string &input)
{
    TextSource source(input);
    BatchResult result;
    result.exitCode =
        convertAll(request, source, [&](const std::string &text, const std::string &notes) {
            result.out += text;
            result.err += notes;
            return true;
        });
    return result;
}

} // namespace prismal::cli
