#pragma once

// memtool's language: the English the windows give in an English interface, taken from the
// translation file when memtool is built, so that memtool needs no Qt to give it.
namespace memtool {

// The English of a text of the windows' logic or the sheet library, or nullptr for a text the
// translation file has no English for.
const char* englishOf(const char* context, const char* source);

// From now on every text that goes through wording::translate is English, whatever the locale:
// done first thing in each of memtool's mains.
void speakEnglish();

// The words of a figure in the language asked for (`--lang`) while this lives: English, or the
// Japanese the texts are written in. memtool speaks English again after; only the figure is made
// meanwhile, so that its messages stay English.
class FigureLanguage {
  public:
    explicit FigureLanguage(bool japanese);
    ~FigureLanguage();
    FigureLanguage(const FigureLanguage&) = delete;
    FigureLanguage& operator=(const FigureLanguage&) = delete;
};

}  // namespace memtool
