/*
 * On Start, asks the preferences for a damage notice and, if there is one, shows a fixed message
 * through the dialog manager, translated where possible.
 */
#include "content/PoskozeneNastaveni.h"

#include "content/UiKit.h"
#include "gui/DialogManager.h"
#include "localisation/GUILokalizaceManager.h"
#include "platform/prefs/Prefs.h"

namespace tabletop {
namespace {
// Filled by position, English first. Adjacent literals with no comma between them form one text,
// so a stray comma inside a message would shift every language after it.
const GUILokalizaceManager::Preklady kPoskozeno{
    "Your saved settings were damaged. Everything that could still be read has been kept; the damaged file was set "
    "aside.",
    "Uložené nastavenia boli poškodené. Všetko, čo sa dalo prečítať, zostalo zachované; poškodený súbor bol odložený.",
    "Uložené nastavení bylo poškozeno. Vše, co šlo přečíst, zůstalo zachováno; poškozený soubor byl odložen stranou.",
    "已保存的设置已损坏。仍可读取的内容均已保留，损坏的文件已另存。",
    "Los ajustes guardados estaban dañados. Se ha conservado todo lo que aún se podía leer; el archivo dañado se ha "
    "apartado.",
    "As configurações salvas estavam danificadas. Tudo o que ainda podia ser lido foi mantido; o arquivo danificado "
    "foi guardado à parte.",
    "保存された設定が壊れていました。読み取れた内容はすべて残し、壊れたファイルは別に保管しました。",
    "Сохранённые настройки были повреждены. Всё, что удалось прочитать, сохранено; повреждённый файл отложен.",
};
}  // namespace

void PoskozeneNastaveni::Start() {
  if (GetWorld().Service<eng::Preferences>().TakeDamageNotice().empty()) return;
  DialogManager* d = DialogManager::instance.Get();
  GUILokalizaceManager* m = GUILokalizaceManager::instance.Get();
  // Neither manager is required: without the localisation manager the English text is used, and
  // without the dialog manager no dialog opens.
  if (d != nullptr) d->ZobrazOkDialog(m != nullptr ? m->VratPreklad(kPoskozeno) : kPoskozeno.EN);
}

}  // namespace tabletop
