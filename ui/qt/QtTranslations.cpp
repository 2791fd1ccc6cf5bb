#include "QtTranslations.h"

#include <QLibraryInfo>
#include <QLocale>
#include <cstdlib>

namespace ui {

namespace {

std::string_view variable(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

}  // namespace

InterfaceLanguage interfaceLanguageOf(const LocaleVariables& variables) {
    std::string_view chosen = variables.language.substr(0, variables.language.find(':'));
    for (std::string_view next : {variables.lcAll, variables.lcMessages, variables.lang}) {
        if (!chosen.empty()) {
            break;
        }
        chosen = next;
    }
    // "en", "en_GB.UTF-8", "en@shaw": the language is what comes before "_", "." or "@".
    const std::string_view code = chosen.substr(0, chosen.find_first_of("_.@"));
    return code == "en" ? InterfaceLanguage::english : InterfaceLanguage::japanese;
}

InterfaceLanguage interfaceLanguage() {
    return interfaceLanguageOf(
        {variable("LANGUAGE"), variable("LC_ALL"), variable("LC_MESSAGES"), variable("LANG")});
}

std::unique_ptr<QTranslator> qtTranslationsFor(InterfaceLanguage language) {
    if (language != InterfaceLanguage::japanese) {
        return nullptr;
    }
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(QLocale(QLocale::Japanese), "qtbase", "_",
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        return nullptr;
    }
    return translator;
}

}  // namespace ui
