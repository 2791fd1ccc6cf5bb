// Builds memtool's English from the translation file at build time, so that memtool gives the
// windows' English without loading Qt when it runs: reads the .ts file and writes its finished
// translations as a C++ table sorted by context and source.
// Usage: tolmar_english_table TS_FILE OUTPUT
#include <QFile>
#include <QXmlStreamReader>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <string>
#include <utility>

namespace {

using Key = std::pair<std::string, std::string>;  // context, source

// A C++ string literal of the bytes: octal escapes cannot run into the characters after them,
// as hexadecimal ones can.
std::string literal(const std::string& bytes) {
    std::string written = "\"";
    for (unsigned char c : bytes) {
        if (c >= 0x20 && c < 0x7f && c != '"' && c != '\\' && c != '?') {
            written += static_cast<char>(c);
        } else {
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\%03o", c);
            written += escaped;
        }
    }
    return written + "\"";
}

bool readTranslations(QXmlStreamReader& ts, std::map<Key, std::string>& english) {
    std::string context, source, translation;
    bool finished = false;
    while (!ts.atEnd()) {
        ts.readNext();
        if (ts.isEndElement() && ts.name() == u"message" && finished && !translation.empty() &&
            !english.try_emplace({context, source}, translation).second) {
            std::cerr << "two translations of \"" << source << "\" in " << context << "\n";
            return false;
        }
        if (!ts.isStartElement() || ts.name() == u"TS" || ts.name() == u"context") {
            continue;
        }
        if (ts.name() == u"name") {
            context = ts.readElementText().toStdString();
        } else if (ts.name() == u"message") {
            source.clear();
            translation.clear();
            // A plural message holds forms that a lookup by source cannot choose from.
            finished = ts.attributes().value("numerus") != u"yes";
        } else if (ts.name() == u"source") {
            source = ts.readElementText().toStdString();
        } else if (ts.name() == u"translation" && finished) {
            // Unfinished, vanished and obsolete texts have no English to give.
            finished = !ts.attributes().hasAttribute("type");
            translation = ts.readElementText().toStdString();
        } else {
            ts.skipCurrentElement();
        }
    }
    if (ts.hasError()) {
        std::cerr << "line " << ts.lineNumber() << ": " << ts.errorString().toStdString() << "\n";
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: tolmar_english_table TS_FILE OUTPUT\n";
        return 2;
    }
    QFile file(argv[1]);
    if (!file.open(QIODevice::ReadOnly)) {
        std::cerr << argv[1] << ": " << file.errorString().toStdString() << "\n";
        return 1;
    }
    QXmlStreamReader ts(&file);
    std::map<Key, std::string> english;
    if (!readTranslations(ts, english)) {
        std::cerr << "in " << argv[1] << "\n";
        return 1;
    }
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out << "// Made from " << argv[1] << " by tolmar_english_table; sorted by context, source.\n";
    for (const auto& [key, translation] : english) {
        out << "{" << literal(key.first) << ", " << literal(key.second) << ", "
            << literal(translation) << "},\n";
    }
    out.close();
    if (!out) {
        std::cerr << argv[2] << ": cannot be written\n";
        return 1;
    }
    return 0;
}
