#include "word/param_user.h"

#include "contract/remonte_erreur.h"
#include "contract/word_constants.h"
#include "exercise/unite_mesure.h"

namespace k72058 {

namespace {

ole::Variant vrai() {
  return ole::Variant::boolean(true);
}
ole::Variant faux() {
  return ole::Variant::boolean(false);
}

ole::Late defaultFilePath(const ModuleState& m, int32_t which) {
  return m.application()["Options"].get("DefaultFilePath", {which});
}

// The bar of that name, fetched afresh for every property access.
ole::Late barre(const ModuleState& m, const char16_t* name) {
  return m.application()["CommandBars"].call("Item", {name});
}

// Hidden, moved, shown again: the three calls every move of a bar makes.
void deplace(const ModuleState& m, const char16_t* name, int32_t position) {
  barre(m, name).put("Visible", faux());
  barre(m, name).put("Position", ole::Variant(position));
  barre(m, name).put("Visible", vrai());
}

}  // namespace

void SaveParamUser(ModuleState& m) {
  reported(u"Module", u"SaveParamUser", [&] {
    m.mSauveDossierCourant = defaultFilePath(m, wdCurrentFolderPath).toString();
    m.mSauveDossierModeles = defaultFilePath(m, wdUserTemplatesPath).toString();
    m.mSauveDossierDocuments = defaultFilePath(m, wdDocumentsPath).toString();
    gUniteMesure = m.application()["Options"]["MeasurementUnit"].toLong();
    m.mSauveInfoBulles = m.application()["CommandBars"]["DisplayTooltips"].toBool();
  });
}

void RestaureParamUser(ModuleState& m) {
  reported(u"Module", u"RestaureParamUser", [&] {
    ChangeDir(m, m.mSauveDossierCourant);
    m.application()["Options"].put("DefaultFilePath", ole::Variant(m.mSauveDossierModeles),
                                   {wdUserTemplatesPath});
    m.application()["Options"].put("DefaultFilePath", ole::Variant(m.mSauveDossierDocuments),
                                   {wdDocumentsPath});
    m.application()["CommandBars"].put("DisplayTooltips",
                                       ole::Variant::boolean(m.mSauveInfoBulles));
  });
}

void InitCommandBar(ModuleState& m) {
  reported(u"Module", u"InitCommandBar", [&] {
    barre(m, u"standard").put("Enabled", vrai());
    deplace(m, u"standard", msoBarTop);

    barre(m, u"formatting").put("Enabled", vrai());
    deplace(m, u"formatting", msoBarTop);

    if (m.mNumQuestion >= 414 && m.mNumQuestion <= 423) {
      barre(m, u"Drawing").put("Enabled", vrai());
      deplace(m, u"Drawing", msoBarBottom);
    } else {
      // A hidden Drawing bar stays hidden; one already at the bottom is left
      // alone.
      barre(m, u"Drawing").put("Enabled", vrai());
      bool visible = barre(m, u"Drawing")["Visible"].toBool();
      int32_t position = barre(m, u"Drawing")["Position"].toLong();
      if (position != msoBarBottom && visible) deplace(m, u"Drawing", msoBarBottom);
    }

    if (barre(m, u"Task Pane")["Enabled"].toBool()) {
      barre(m, u"Task Pane").put("Position", ole::Variant(msoBarRight));
      barre(m, u"Task Pane").put("Visible", ole::Variant::boolean(m.mSauveVoletOffice != 0));
    }
  });
}

void ChangeDir(ModuleState& m, const std::u16string& path) {
  reported(u"Module", u"ChangeDir", [&] {
    m.application()["Application"].call("ChangeFileOpenDirectory", {ole::Variant(path)});
  });
}

}  // namespace k72058
