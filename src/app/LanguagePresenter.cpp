#include "app/LanguagePresenter.h"

#include "app/controls/SimpleControls.h"
#include "core/Core.h"
#include "core/Settings.h"

namespace zondrel::app {

LanguagePresenter::LanguagePresenter(core::Core& core, const LanguageWidgets& widgets, Load load,
                                     StoreSetting store, QObject* parent)
    : QObject(parent), core_(core), load_(std::move(load)), store_(std::move(store)) {
  constexpr std::array<const char*, 4> kFiles = {"lang_ger", "lang_eng", "lang_spa", "lang_fre"};
  for (std::size_t i = 0; i < kFiles.size(); ++i) {
    const QString file = QString::fromLatin1(kFiles[i]);
    connect(widgets.flags[i], &PictureBox::clickEvent, this, [this, file] { choose(file); });
  }
}

void LanguagePresenter::choose(const QString& languageName) {
  core::AppState& s = core_.state();
  s.languageChanged = true;
  s.languageFile = languageName + s.txtExt;
  load_();
  store_(core::settings_keys::kLanguage, s.languageFile);
}

void LanguagePresenter::loaded() {
  for (const auto& listener : listeners_) listener();
}

}  // namespace zondrel::app
