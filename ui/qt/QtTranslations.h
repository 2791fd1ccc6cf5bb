#pragma once

#include <QTranslator>
#include <memory>
#include <string_view>
#include <vector>

namespace ui {

enum class InterfaceLanguage { japanese, english };

// The locale variables as the C library weighs them: LANGUAGE's first entry, then LC_ALL,
// LC_MESSAGES and LANG; unset ones are empty.
struct LocaleVariables {
    std::string_view language, lcAll, lcMessages, lang;
};

// English when the user's language is English, Japanese otherwise, the C locale included: the
// programs' own texts are Japanese, and so is everyone who reads them without choosing English.
InterfaceLanguage interfaceLanguageOf(const LocaleVariables& variables);
InterfaceLanguage interfaceLanguage();

// Every text of the windows in the interface language while it lives: for Japanese, Qt's own
// texts (dialog buttons, the file dialog) from the translations Debian ships in
// qt6-translations-l10n, where they are installed; for English, the programs' own texts from the
// translation built into them, both those of the windows and those the plain libraries give
// through wording::translate. Made after the application and before the first window.
class InterfaceTranslations {
  public:
    explicit InterfaceTranslations(InterfaceLanguage language);
    ~InterfaceTranslations();
    InterfaceTranslations(const InterfaceTranslations&) = delete;
    InterfaceTranslations& operator=(const InterfaceTranslations&) = delete;

    // False when a translation that belongs to the language could not be loaded.
    bool complete() const { return complete_; }

  private:
    std::vector<std::unique_ptr<QTranslator>> installed_;
    bool complete_ = true;
};

}  // namespace ui
