#pragma once
// Words that more than one scene shows, so that a translation is written once.
#include "content/UiKit.h"

namespace tabletop::content {

//                              EN, SK, CZ, CN, SP, PT, JP, RU
// (A zero-width space, U+200B, marks where a long word of a script without spaces may break.)
inline const Texty kNastaveni{"Settings", "Nastavenia",    "Nastavení", "设置",
                              "Ajustes",  "Configurações", "設定",      "Настройки"};
inline const Texty kMenu{"Menu", "Menu", "Menu", "菜单", "Menú", "Menu", "メニュー", "Меню"};
inline const Texty kZpet{"Back", "Späť", "Zpět", "返回", "Atrás", "Voltar", "戻る", "Назад"};
inline const Texty kCitlivost{"Steering sensitivity", "Citlivosť riadenia",        "Citlivost řízení",
                              "转向灵敏度",           "Sensibilidad de dirección", "Sensibilidade da direção",
                              "ハンドル感度",         "Чувствительность руля"};
inline const Texty kTempomat{"Cruise control",
                             "Tempomat",
                             "Tempomat",
                             "定速巡航",
                             "Control de crucero",
                             "Piloto automático",
                             "クルーズ\u200Bコントロール",
                             "Круиз-контроль"};
inline const Texty kPosuvniky{"Sliders",      "Posuvníky", "Posuvníky",  "滑杆",
                              "Deslizadores", "Barras",    "スライダー", "Ползунки"};
inline const Texty kTlacitka{"Buttons", "Tlačidlá", "Tlačítka", "按钮", "Botones", "Botões", "ボタン", "Кнопки"};

}  // namespace tabletop::content
