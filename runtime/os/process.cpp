#include "os/process.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

#include "os/paths.h"

namespace rt::os {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// The host file a program word names, or "" (a bare name is looked for in
// the current folder, then on the search path).
std::string programFile(const std::string& word)
{
    if (word.empty())
        return {};
    if (word.find_first_of("\\/:") == std::string::npos) {
        auto here = findExisting(toHostPath(word));
        if (here && QFileInfo(QString::fromStdString(*here)).isFile())
            return *here;
        return QStandardPaths::findExecutable(QString::fromStdString(word)).toStdString();
    }
    auto host = findExisting(toHostPath(word));
    if (host && QFileInfo(QString::fromStdString(*host)).isFile())
        return *host;
    return {};
}

} // namespace

std::vector<std::string> splitCommandLine(const std::string& line)
{
    std::vector<std::string> words;
    std::size_t i = 0;
    const std::size_t n = line.size();
    while (true) {
        while (i < n && isBlank(line[i]))
            ++i;
        if (i >= n)
            break;
        std::string word;
        bool quoted = false;
        while (i < n && (quoted || !isBlank(line[i]))) {
            if (line[i] == '\\') {
                std::size_t count = 0;
                while (i < n && line[i] == '\\') {
                    ++count;
                    ++i;
                }
                if (i < n && line[i] == '"') {
                    word.append(count / 2, '\\');
                    if (count % 2) {
                        word += '"';
                        ++i;
                    }
                } else {
                    word.append(count, '\\');
                }
                continue;
            }
            if (line[i] == '"') {
                // Inside quotes, a doubled quote is one literal quote.
                if (quoted && i + 1 < n && line[i + 1] == '"') {
                    word += '"';
                    i += 2;
                    continue;
                }
                quoted = !quoted;
                ++i;
                continue;
            }
            word += line[i++];
        }
        words.push_back(word);
    }
    return words;
}

std::string quoteArgument(const std::string& word)
{
    std::string quoted = "\"";
    std::size_t backslashes = 0;
    for (char c : word) {
        if (c == '\\') {
            ++backslashes;
            continue;
        }
        // Backslashes before a quote are doubled, and the quote escaped.
        if (c == '"') {
            quoted.append(backslashes * 2 + 1, '\\');
            quoted += '"';
        } else {
            quoted.append(backslashes, '\\');
            quoted += c;
        }
        backslashes = 0;
    }
    // Backslashes before the closing quote are doubled too.
    quoted.append(backslashes * 2, '\\');
    return quoted + '"';
}

} // namespace rt::os

namespace rt {

Integer Run(const String& commandline, Integer)
{
    if (commandline.find('\0') != std::string::npos)
        return -1;
    std::vector<std::string> words = os::splitCommandLine(commandline);
    if (words.empty())
        return -1;
    std::string program = os::programFile(words[0]);
    std::size_t firstArgument = 1;
    std::size_t start = commandline.find_first_not_of(" \t");
    if (program.empty() && commandline[start] != '"') {
        // An unquoted program path with blanks ("C:\Program Files\x.exe a"):
        // the shortest run of words that names an existing file, as Windows
        // tries them.
        std::string candidate = words[0];
        for (std::size_t k = 1; k < words.size() && program.empty(); ++k) {
            candidate += " " + words[k];
            program = os::programFile(candidate);
            if (!program.empty())
                firstArgument = k + 1;
        }
    }
    if (program.empty())
        return -1;
    QStringList arguments;
    for (std::size_t k = firstArgument; k < words.size(); ++k)
        arguments << QString::fromStdString(words[k]);
    return QProcess::startDetached(QString::fromStdString(program), arguments) ? 1 : -1;
}

} // namespace rt
