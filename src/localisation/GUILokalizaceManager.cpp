// The language choice and the table of system messages.
#include "localisation/GUILokalizaceManager.h"

#include <algorithm>
#include <array>

#include "localisation/GUILokalizaceText.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/prefs/Prefs.h"

namespace tabletop {

namespace {

constexpr std::array<const char*, kSystemLanguageCount> kNames = {
    "Afrikaans", "Arabic", "Basque", "Belarusian", "Bulgarian", "Catalan", "Chinese", "Czech",
    "Danish", "Dutch", "English", "Estonian", "Faroese", "Finnish", "French", "German", "Greek",
    "Hebrew", "Hungarian", "Icelandic", "Indonesian", "Italian", "Japanese", "Korean", "Latvian",
    "Lithuanian", "Norwegian", "Polish", "Portuguese", "Romanian", "Russian", "SerboCroatian",
    "Slovak", "Slovenian", "Spanish", "Swedish", "Thai", "Turkish", "Ukrainian", "Vietnamese",
    "ChineseSimplified", "ChineseTraditional", "Hindi", "Unknown",
};

}  // namespace

const char* SystemLanguageName(SystemLanguage language) {
  const int i = static_cast<int>(language);
  return i >= 0 && i < kSystemLanguageCount ? kNames[static_cast<size_t>(i)] : "Unknown";
}

std::optional<SystemLanguage> SystemLanguageFromName(std::string_view name) {
  for (int i = 0; i < kSystemLanguageCount; ++i)
    if (name == kNames[static_cast<size_t>(i)]) return static_cast<SystemLanguage>(i);
  return std::nullopt;
}

bool JeCinskyJazyk(SystemLanguage language) {
  return language == SystemLanguage::Chinese || language == SystemLanguage::ChineseSimplified ||
         language == SystemLanguage::ChineseTraditional;
}

SystemLanguage NormalizujJazyk(SystemLanguage language) {
  return JeCinskyJazyk(language) ? SystemLanguage::Chinese : language;
}

eng::WorldValue<SystemLanguage> GUILokalizaceManager::soucasnyJazyk{SystemLanguage::Afrikaans};
eng::Instance<GUILokalizaceManager> GUILokalizaceManager::instance;

void GUILokalizaceManager::Awake() {
  instance = this;
  soucasnyJazyk = VyberJazyk();
  for (const auto& element : autoProvedInit)
    if (GUILokalizaceText* t = element.Get()) t->Proved();
}

SystemLanguage GUILokalizaceManager::PrvniJazyk() const {
  return systemovyJazyk.empty() ? SystemLanguage::English : systemovyJazyk.front();
}

SystemLanguage GUILokalizaceManager::VyberJazyk() const {
  eng::PrefStore& prefs = eng::Prefs(GetWorld());
  if (prefs.HasKey(kKlicJazyk)) {
    // The stored value comes from outside the program: any int may be there. A position
    // outside the list falls back to the first language, as a missing one does.
    const int i = prefs.GetInt(kKlicJazyk);
    const bool platny = i >= 0 && static_cast<size_t>(i) < systemovyJazyk.size();
    return NormalizujJazyk(platny ? systemovyJazyk[static_cast<size_t>(i)] : PrvniJazyk());
  }

  SystemLanguage jazyk = SystemLanguageFromName(GetWorld().App().systemLanguage).value_or(SystemLanguage::Unknown);
  if (GetWorld().App().isEditor) {
    switch (debug.typ) {
      case TypJazyk::Systemovy:
        break;
      case TypJazyk::Nastaveny:
        jazyk = debug.jazyk;
        break;
      case TypJazyk::Nahodny:
        if (!systemovyJazyk.empty())
          jazyk = systemovyJazyk[static_cast<size_t>(GetWorld().GetRandom().Range(0, static_cast<int>(systemovyJazyk.size())))];
        break;
    }
  }
  if (std::find(systemovyJazyk.begin(), systemovyJazyk.end(), jazyk) != systemovyJazyk.end()) {
    eng::Log::Info(std::string("GUILokalizaceManager: Jazyk byl nalezen ") + SystemLanguageName(jazyk));
  } else {
    eng::Log::Info(std::string("GUILokalizaceManager: Jazyk nebyl nalezen ") + SystemLanguageName(jazyk) +
                   ", nastavuji prvni jazyk");
    jazyk = PrvniJazyk();
  }
  return NormalizujJazyk(jazyk);
}

std::string GUILokalizaceManager::VratPreklad(const Preklady& p) const {
  if (systemovyJazyk.empty()) return p.EN;
  if (std::find(systemovyJazyk.begin(), systemovyJazyk.end(), soucasnyJazyk) == systemovyJazyk.end()) return p.EN;
  switch (soucasnyJazyk) {
    case SystemLanguage::Chinese:
    case SystemLanguage::ChineseSimplified:
    case SystemLanguage::ChineseTraditional:
      return p.CN;
    case SystemLanguage::Czech:
      return p.CZ;
    case SystemLanguage::Japanese:
      return p.JP;
    case SystemLanguage::Portuguese:
      return p.PT;
    case SystemLanguage::Slovak:
      return p.SK;
    case SystemLanguage::Spanish:
      return p.SP;
    case SystemLanguage::Russian:
      return p.RU;
    default:
      return p.EN;
  }
}

// ---- the message table. d: the font has accented glyphs; mise: the "mission" wording.

std::string GUILokalizaceManager::LokalizaceRestart() const {
  const bool d = diakritikaFont;
  Preklady p;
  p.EN = "Application will be restarted";
  p.SK = "Aplikacia sa restartuje";
  p.CZ = "Aplikace bude restartovana";
  p.CN = "应用程序将会重启";
  p.SP = (d ? "La aplicación se reiniciará" : "La aplicacion se reiniciara");
  p.PT = (d ? "O aplicativo será reiniciado" : "O aplicativo sera reiniciado");
  p.JP = "アプリケーションが再起動されます";
  p.RU = "ПРИЛОЖЕНИЕ БУДЕТ ПЕРЕЗАПУЩЕНО";
  return VratPreklad(p);
}

std::string GUILokalizaceManager::LokalizaceSelfpromoLoading() const {
  Preklady p;
  p.EN = "LOADING";
  p.SK = "NAHRAVAM";
  p.CZ = "NAHRAVAM";
  p.CN = "載入中";
  p.SP = "CARGANDO";
  p.PT = "CARREGANDO";
  p.JP = "ロード中";
  p.RU = "ЗАГРУЗКА";
  return VratPreklad(p);
}

std::string GUILokalizaceManager::LokalizaceSelfpromoNoInternet() const {
  Preklady p;
  p.EN = "NO INTERNET CONNECTION";
  p.SK = "INTERNET NIEJE DOSTUPNY";
  p.CZ = "INTERNET NENI DOSTUPNY";
  p.CN = "没有网络连接";
  p.SP = "SIN CONEXION A INTERNET";
  p.PT = "SEM CONEXAO A INTERNET";
  p.JP = "インターネットの接続がありません";
  p.RU = "НЕТ ПОДКЛЮЧЕНИЯ К ИНТЕРНЕТУ";
  return VratPreklad(p);
}

std::string GUILokalizaceManager::LokalizaceSelfpromoServerUnavailable() const {
  Preklady p;
  p.EN = "SERVER IS UNAVAILABLE";
  p.SK = "SERVER NIEJE DOSTUPNY";
  p.CZ = "SERVER NENI DOSTUPNY";
  p.CN = "服务器无法使用";
  p.SP = "SERVIDOR NO ESTA DISPONIBLE";
  p.PT = "O SERVIDOR NAO ESTA DISPONIVEL";
  p.JP = "サーバーを使用できません";
  p.RU = "СЕРВЕР НЕДОСТУПЕН";
  return VratPreklad(p);
}

std::string GUILokalizaceManager::LokalizaceZarizeniNeniPodporovano() const {
  Preklady p;
  p.EN = "Your device is not supported.";
  p.SK = "Vase zariadenie nie je podporovane";
  p.CZ = "Vase zarizeni neni podporovano";
  p.CN = "您的设备不受支持。";
  p.SP = "Tu dispositivo no es soportado.";
  p.PT = "Seu dispositivo não é suportado.";
  p.JP = "お使いの端末ではサポートされていません。";
  p.RU = "Ваше устройство не поддерживается.";
  return VratPreklad(p);
}

std::string GUILokalizaceManager::LokalizaceNeniPodporovanVRMode(const std::string& vrJmeno) const {
  Preklady p;
  p.EN = vrJmeno + " IS NOT SUPPORTED ON THIS DEVICE.\n\nCHOOSE ANOTHER VR MODE.";
  p.SK = vrJmeno + " NIE JE PODPOROVANY NA TOMTO ZARIADENI.\n\nVYBERTE INY VR MOD.";
  p.CZ = vrJmeno + " NENI PODPOROVANY NA TOMTO ZARIZENI.\n\nVYBER JINY VR MOD.";
  p.CN = vrJmeno + " 不支持此设备。.\n\n选择另一种VR模式.";
  p.SP = vrJmeno + " NO ES APOYADO EN ESTE DISPOSITIVO.\n\nELIJA OTRO MODO DE VR.";
  p.PT = vrJmeno + " NÃO É SUPORTADO NESTE DISPOSITIVO.\n\nESCOLHA OUTRO MODO VR.";
  p.JP = "お使いの端末は" + vrJmeno + "に対応していません。\n\n他のVRモードを選択してください。";
  p.RU = vrJmeno + " НЕ ПОДДЕРЖИВАЕТСЯ НА ЭТОМ УСТРОЙСТВЕ.\n\nВЫБЕРИТЕ ДРУГОЙ VR РЕЖИМ.";
  return VratPreklad(p);
}

std::string GUILokalizaceManager::LokalizaceTroubleVR() const {
  const bool d = diakritikaFont;
  Preklady p;
  p.EN = "If you have any\ntrouble\nwith <color=red>VR</color>, try the\n<color=red>SAFE MODE</color>.";
  p.SK = "Ak mate problem\ns rezimom <color=red>VR</color>,\nskuste <color=red>SAFE MODE</color>";
  p.CZ = "Pokud mate problem\ns <color=red>VR</color> modem,\nvyzkousejte <color=red>SAFE MODE</color>";
  p.CN = "如果您对颜色有任何\n问题或不适\n <color=red>VR</color>，请尝试\n<color=red>安全模式</color>";
  p.SP = (d ? "Si tiene algún problema con la realidad virtual, pruebe el modo seguro." : "Si tiene algun problema con la realidad virtual, pruebe el modo seguro.");
  p.PT = (d ? "Se você tiver algum problema com a realidade virtual, tente o modo de segurança." : "Se voce tiver algum problema com a realidade virtual, tente o modo de seguranca.");
  p.JP = "もし何かしら\n問題\nが<color=red>VR</color>にある場合、\n<color=red>セーフモード</color>をご利用ください";
  p.RU = "Если у Вас есть какие-либо\nпроблемы\nс <color=red>VR</color>, попробуйте\n<color=red>БЕЗОПАСНЫЙ РЕЖИМ</color>.";
  return VratPreklad(p);
}

std::string GUILokalizaceManager::LokalizacePotrebujesGamepad() const {
  const bool d = diakritikaFont;
  Preklady p;
  p.EN = "YOU NEED SOME\nCONTROLLER (GAMEPAD)!";
  p.SK = "POTREBUJES OVLADAC\n(GAMEPAD)";
  p.CZ = "POTREBUJES OVLADAC\n(GAMEPAD)";
  p.CN = "您需要可以操控的设备（如手柄）！";
  p.SP = (d ? "NECESITAS ALGÚN GAMEPAD!" : "NECESITAS ALGUN GAMEPAD!");
  p.PT = (d ? "VOCÊ PRECISA DE ALGUM GAMEPAD!" : "VOCE PRECISA DE ALGUM GAMEPAD!");
  p.JP = "コントローラー(ゲームパッド)が必要です!";
  p.RU = "ВАМ НЕОБХОДИМ\nКОНТРОЛЛЕР (ГЕЙМПАД)!";
  return VratPreklad(p);
}

std::string GUILokalizaceManager::LokalizacePotrebujesGyroscope() const {
  Preklady p;
  p.EN = "YOU NEED DEVICE WITH <color=red>GYROSCOPE</color>!\n\nYOU HAVE ONLY ACCELEROMETER";
  p.SK = "POTREBUJES GYROSCOPE";
  p.CZ = "POTREBUJES GYROSCOPE";
  p.CN = "您需要一个带陀螺仪的设备";
  p.SP = "¡NECESITA DISPOSITIVO CON GIROSCOPIO!";
  p.PT = "PRECISA DE DISPOSITIVO COM GIROSCOPE!";
  p.JP = "<color=red>ジャイロセンサー</color>搭載のデバイスが必要です!\n\n現在、加速度センサーのみ搭載されています";
  p.RU = "ВАМ НЕОБХОДИМО УСТРОЙСТВО С <color=red>ГИРОСКОПОМ</color>!\n\nВ ВАШЕМ УСТРОЙСТВЕ ЕСТЬ ТОЛЬКО АКСЕЛЕРОМЕТР";
  return VratPreklad(p);
}

std::string GUILokalizaceManager::LokalizaceLandscapeLeft(const std::string& uhel) const {
  Preklady p;
  p.EN = "DEVICE HAS TO BE IN THE LANDSCAPE LEFT MODE!\n(ROTATE " + uhel + "°)!";
  p.SK = "ZARIAZENIE MUSI BYT OTOCENO DOLAVA O " + uhel + " STUPNU";
  p.CZ = "ZARIZENI MUSI BYT OTOCENO DOLEVA O " + uhel + " STUPNU";
  p.CN = "设备必须处于向左横置\n（请旋转" + uhel + "°）";
  p.SP = "EL DISPOSITIVO TIENE QUE ESTAR EN EL MODO LANDSCAPE LEFT (" + uhel + "°)";
  p.PT = "O DISPOSITIVO DEVE ESTAR NO MODO ESQUERDO DE PAISAGEM (" + uhel + "°)";
  p.JP = "デバイスをランドスケープレフトモードにして下さい!\n(回転 " + uhel + "°)!";
  p.RU = "УСТАНОВИТЕ УСТРОЙСТВО СПРАВО-НАЛЕВО В ГОРИЗОНТАЛЬНОЕ ПОЛОЖЕНИЕ!\n(ПОВЕРНИТЕ НА " + uhel + "°)!";
  return VratPreklad(p);
}

std::string GUILokalizaceManager::LokalizaceLandscapeRight(const std::string& uhel) const {
  Preklady p;
  p.EN = "DEVICE HAS TO BE IN THE LANDSCAPE RIGHT MODE!\n(ROTATE " + uhel + "°)!";
  p.SK = "ZARIAZENIE MUSI BYT OTOCENO DOPRAVA O " + uhel + " STUPNU";
  p.CZ = "ZARIZENI MUSI BYT OTOCENO DOPRAVA O " + uhel + " STUPNU";
  p.CN = "设备必须处于向右横置\n（请旋转" + uhel + "°）";
  p.SP = "EL DISPOSITIVO TIENE QUE ESTAR EN EL MODO LANDSCAPE RIGHT (" + uhel + "°)";
  p.PT = "O DISPOSITIVO TEM QUE ESTAR NO MODO DIREITO DE PAISAGEM (" + uhel + "°)";
  p.JP = "デバイスをランドスケープライトモードにして下さい！\n(回転 " + uhel + "°)!";
  p.RU = "УСТАНОВИТЕ УСТРОЙСТВО СЛЕВА-НАПРАВО В ГОРИЗОНТАЛЬНОЕ ПОЛОЖЕНИЕ!\n(ПОВЕРНИТЕ НА " + uhel + "°)!";
  return VratPreklad(p);
}

std::string GUILokalizaceManager::LokalizaceVarovaniBezGyra() const {
  const bool d = diakritikaFont;
  Preklady p;
  p.EN = "YOU NEED DEVICE WITH GYROSCOPE\n\n<color=red>VR COULD NOT BE ACTIVATED</color>\n\nYOU CAN STILL PLAY IN 2D MODE";
  p.SK = "POTREBUJES GYROSKOP\n\n<color=red>VR NEMOZE BYT AKTIVOVANA</color>\n\nMOZES HRAT VE 2D MODU";
  p.CZ = "POTREBUJES GYROSKOP\n\n<color=red>VR NEMUZE BYT AKTIVOVANO</color>\n\nMUZES HRAT VE 2D MODU";
  p.CN = "你需要一个拥有陀螺仪的设备\n\n<color=red>VR无法启动</color>\n\n您仍然可以在2D模式下进行游戏";
  p.SP = (d ? "NECESITA DISPOSITIVO CON GIROSCOPIO\n\n<color=red>VR NO PUEDE ACTIVARSE</color>\n\nTODAVÍA PUEDES JUGAR EN MODO 2D" : "NECESITA DISPOSITIVO CON GIROSCOPIO\n\n<color=red>VR NO PUEDE ACTIVARSE</color>\n\nTODAVIA PUEDES JUGAR EN MODO 2D");
  p.PT = (d ? "PRECISA DE DISPOSITIVO COM GIROSCOPE\n\n<color=red>VR NÃO PODE SER ATIVADO</color>\n\nADDAVY VOCÊ PODE JOGAR NO MODO 2D" : "PRECISA DE DISPOSITIVO COM GIROSCOPE\n\n<color=red>VR NAO PODE SER ATIVADO</color>\n\nADDAVY VOCE PODE JOGAR NO MODO 2D");
  p.JP = "ジャイロセンサー搭載のデバイスが必要です\n\n<color=red>VRを有効にできませんでした</color>\n\n2Dモードでプレイができます";
  p.RU = "ВАМ НЕОБХОДИМО УСТРОЙСТВО С ГИРОСКОПОМ\n\n<color=red>VR НЕ МОЖЕТ БЫТЬ АКТИВИРОВАН</color>\n\nВЫ МОЖЕТЕ ИГРАТЬ В РЕЖИМЕ 2D";
  return VratPreklad(p);
}

std::string GUILokalizaceManager::LokalizaceHrac() const {
  Preklady p;
  p.EN = "Player";
  p.SK = "Hrac";
  p.CZ = "Hrac";
  p.CN = "玩家";
  p.SP = "Jugador";
  p.PT = "Jogador";
  p.JP = "プレイヤー";
  p.RU = "ИГРОК";
  return VratPreklad(p);
}

std::string GUILokalizaceManager::LokalizaceLMVseMusiBytDohrano() const {
  const bool d = diakritikaFont;
  const bool mise = levelJmeno == LevelJmeno::Mission;
  Preklady p;
  p.EN = mise ? "YOU HAVE TO COMPLETE\nALL MISSIONS" : "YOU HAVE TO COMPLETE\nALL LEVELS";
  p.SK = mise ? "MUSITE SPLNIT\nVSETKY MISE" : "MUSITE SPLNIT\nVSETKY UROVNE";
  p.CZ = mise ? "MUSITE DOKONCIT\nVSECHNY MISIE" : "MUSITE DOKONCIT\nVSECHNY UROVNE";
  p.CN = mise ? "您必须完成\n所有的任务" : "您必须完成\n所有的关卡";
  p.SP = mise ? "TIENES QUE COMPLETAR\nTODOS LOS MISIONES" : "TIENES QUE COMPLETAR\nTODOS LOS NIVELES";
  p.PT = mise ? (d ? "VOCÊ TEM QUE COMPLETAR\nTODAS AS MISSÕES" : "VOCE TEM QUE COMPLETAR\nTODAS AS MISSOES") : (d ? "VOCÊ TEM QUE COMPLETAR\nTODOS OS NÍVEIS" : "VOCE TEM QUE COMPLETAR\nTODOS OS NIVEIS");
  p.JP = mise ? "すべてのミッションを\nコンプリートしてください" : "すべてのレベルを\nコンプリートしてください";
  p.RU = mise ? "НЕОБХОДИМО ПРОЙТИ\nВСЕ МИССИИ" : "НЕОБХОДИМО ПРОЙТИ\nВСЕ УРОВНИ";
  return VratPreklad(p);
}

std::string GUILokalizaceManager::LokalizaceLMRewardOdemknuti() const {
  const bool d = diakritikaFont;
  const bool mise = levelJmeno == LevelJmeno::Mission;
  Preklady p;
  p.EN = mise ? "MISSION IS\nUNLOCKED NOW" : "LEVEL IS\nUNLOCKED NOW";
  p.SK = mise ? "MISIA JE ODOMKNUTA" : "LEVEL JE ODOMKNUTY";
  p.CZ = mise ? "MISE JE ODEMCENA" : "LEVEL JE ODEMCEN";
  p.CN = "关卡\n现已解锁";
  p.SP = mise ? "LA MISION ES\nDESBLOQUEADA AHORA" : "EL NIVEL SE\nDESBLOQUEA AHORA";
  p.PT = mise ? (d ? "A MISSÃO É\nDESBLOQUEADA AGORA" : "A MISSAO E\nDESBLOQUEADA AGORA") : (d ? "O NÍVEL ESTÁ\nDESLOCADO AGORA" : "O NIVEL ESTA\nDESLOCADO AGORA");
  p.JP = mise ? "ミッションが\nアンロックされました" : "レベルが\nアンロックされました";
  p.RU = mise ? "МИССИЯ\nОТКРЫТА" : "УРОВЕНЬ\nОТКРЫТ";
  return VratPreklad(p);
}

std::string GUILokalizaceManager::LokalizaceLMLevelZamcen() const {
  const bool d = diakritikaFont;
  const bool mise = levelJmeno == LevelJmeno::Mission;
  Preklady p;
  p.EN = mise ? "MISSION IS\nLOCKED" : "LEVEL IS\nLOCKED";
  p.SK = mise ? "MISIA JE ZAMKNUTA" : "LEVEL JE ZAMKNUTY";
  p.CZ = mise ? (d ? "MISE JE ZAMČENA" : "MISE JE ZAMCENA") : (d ? "LEVEL JE ZAMČEN" : "LEVEL JE ZAMCEN");
  p.CN = mise ? "任务\n尚未解锁" : "关卡\n尚未解锁";
  p.SP = mise ? (d ? "LA MISION\nESTÁ BLOQUEADO" : "LA MISION\nESTA BLOQUEADO") : (d ? "EL NIVEL\nESTÁ BLOQUEADO" : "EL NIVEL\nESTA BLOQUEADO");
  p.PT = mise ? (d ? "A MISSÃO\nESTÁ BLOQUEADA" : "A MISSAO\nESTA BLOQUEADA") : (d ? "O NÍVEL\nESTÁ BLOQUEADO" : "O NIVEL\nESTA BLOQUEADO");
  p.JP = mise ? "ミッションは\nロックされています" : "レベルは\nロックされています";
  p.RU = mise ? "МИССИЯ\nЗАБЛОКИРОВАНА" : "УРОВЕНЬ\nЗАБЛОКИРОВАН";
  return VratPreklad(p);
}

std::string GUILokalizaceManager::LokalizaceLMLevelZamcenVR() const {
  const bool d = diakritikaFont;
  const bool mise = levelJmeno == LevelJmeno::Mission;
  Preklady p;
  p.EN = mise ? "MISSION IS LOCKED\nSWITCH TO NON-VR MODE\nAND WATCH AD" : "LEVEL IS LOCKED\nSWITCH TO NON-VR MODE\nAND WATCH AD";
  p.SK = mise ? "MISIA JE ZAMKNUTA\nVYPNETE VR MOD\nA ZKOUKNETE REKLAMU" : "LEVEL JE ZAMKNUTY\nVYPNETE VR MOD\nA ZKOUKNETE REKLAMU";
  p.CZ = mise ? "MISE JE ZAMCENA\nVYPNETE VR MOD\nA ZKOUKNETE REKLAMU" : (d ? "LEVEL JE ZAMČEN\nVYPNĚTE VR MÓD\nA ZKOUKNĚTE REKLAMU" : "LEVEL JE ZAMCEN\nVYPNETE VR MOD\nA ZKOUKNETE REKLAMU");
  p.CN = "关卡尚未解锁\n退出VR模式\n并且观看广告";
  p.SP = mise ? (d ? "LA MISION ESTÁ BLOQUEADO, CAMBIAR AL MODO NO VR Y VER EL ANUNCIO" : "LA MISION ESTA BLOQUEADO, CAMBIAR AL MODO NO VR Y VER EL ANUNCIO") : (d ? "EL NIVEL ESTÁ BLOQUEADO, CAMBIAR AL MODO NO VR Y VER EL ANUNCIO" : "EL NIVEL ESTA BLOQUEADO, CAMBIAR AL MODO NO VR Y VER EL ANUNCIO");
  p.PT = mise ? (d ? "LA MISION ESTÁ BLOQUEADO, MODO CAMBIAR AL NO VR Y VER EL ANUNCIO" : "LA MISION ESTA BLOQUEADO, MODO CAMBIAR AL NO VR Y VER EL ANUNCIO") : (d ? "EL NIVEL ESTÁ BLOQUEADO, MODO CAMBIAR AL NO VR Y VER EL ANUNCIO" : "EL NIVEL ESTA BLOQUEADO, MODO CAMBIAR AL NO VR Y VER EL ANUNCIO");
  p.JP = mise ? "ミッションはロックされています\nVRなしモードに変更して\n広告を見ましょう" : "レベルはロックされています\nVRなしモードに変更して\n広告を見ましょう";
  p.RU = mise ? "МИССИЯ ЗАБЛОКИРОВАНА,\nПЕРЕЙДИТЕ В РЕЖИМ БЕЗ VR\nИ ПРОСМОТРИТЕ РЕКЛАМУ" : "УРОВЕНЬ ЗАБЛОКИРОВАН,\nПЕРЕЙДИТЕ В РЕЖИМ БЕЗ VR\nИ ПРОСМОТРИТЕ РЕКЛАМУ";
  return VratPreklad(p);
}

std::string GUILokalizaceManager::LokalizaceProgressReset() const {
  Preklady p;
  p.EN = "PROGRESS WAS RESET";
  p.SK = "POSTUP RESETOVAN";
  p.CZ = "POSTUP RESETOVAN";
  p.CN = "进度重新设置";
  p.SP = "PROGRESO RESETEADO";
  p.PT = "PROGRESSO REINICIADO";
  p.JP = "進行状況がリセットされました";
  p.RU = "СБРОС ПРОГРЕССА";
  return VratPreklad(p);
}

std::string GUILokalizaceManager::LokalizaceOdemceno() const {
  Preklady p;
  p.EN = "UNLOCKED";
  p.SK = "ODEMCENO";
  p.CZ = "ODEMKNUTO";
  p.CN = "解锁";
  p.SP = "DESBLOQUEADO";
  p.PT = "DESBLOQUEDA";
  p.JP = "ロック解除";
  p.RU = "ОТКРЫТ";
  return VratPreklad(p);
}

std::string GUILokalizaceManager::LokalizaceEPAktivni() const {
  const bool d = diakritikaFont;
  Preklady p;
  p.EN = "VIDEO\nRECORDING\n<color=green>ACTIVATED</color>";
  p.SK = "NAHRAVANIE\nVIDEA JE\n<color=green>AKTIVOVANE</color>";
  p.CZ = "NAHRAVANI\nVIDEA JE\n<color=green>AKTIVOVANO</color>";
  p.CN = "视频\n记录\n<color=green>激活</color>";
  p.SP = "GRABACION DE\nVIDEO\n<color=green>ACTIVADA</color>";
  p.PT = (d ? "GRAVAÇÃO DE\nVÍDEO\n<color=green>ATIVO</color>" : "GRAVACAO DE\nVIDEO\n<color=green>ATIVO</color>");
  p.JP = "ビデオ\n録画が\n<color=green>有効</color>です";
  p.RU = "ВИДЕО\nЗАПИСЬ\n<color=green>АКТИВИРОВАНА</color>";
  return VratPreklad(p);
}

std::string GUILokalizaceManager::LokalizaceEPDeaktivni() const {
  const bool d = diakritikaFont;
  Preklady p;
  p.EN = "VIDEO\nRECORDING\n<color=red>DEACTIVATED</color>";
  p.SK = "NAHRAVANIE\nVIDEA JE\n<color=red>DEAKTIVOVANO</color>";
  p.CZ = "NAHRAVANI\nVIDEA JE\n<color=red>DEAKTIVOVANO</color>";
  p.CN = "视频\n记录\n<color=red>停用</color>";
  p.SP = "GRABACION DE\nVIDEO\n<color=green>DESACTIVADA</color>";
  p.PT = (d ? "GRAVAÇÃO DE\nVÍDEO\n<color=green>DESATIVADO</color>" : "GRAVACAO DE\nVIDEO\n<color=green>DESATIVADO</color>");
  p.JP = "ビデオ\n録画が\n<color=red>無効</color>です";
  p.RU = "ВИДЕО\nЗАПИСЬ\n<color=red>ДЕАКТИВИРОВАНА</color>";
  return VratPreklad(p);
}

std::string GUILokalizaceManager::LokalizaceEPMusisZapnout() const {
  const bool d = diakritikaFont;
  Preklady p;
  p.EN = "YOU HAVE TO <color=green>ACTIVATE</color> RECORD VIDEO IN THE OPTIONS";
  p.SK = "MUSITE <color=green>AKTIVOVAT</color> ZAZNAM VIDEA V NASTAVENIE";
  p.CZ = "MUSITE <color=green>AKTIVOVAT</color> ZAZNAM VIDEA V NASTAVENI";
  p.CN = "您必须 <color=green>激活</color> 设置中选择录制视频";
  p.SP = "Tienes que <color=green>activar</color> el video de grabacion";
  p.PT = (d ? "Você tem que <color=green>ativar</color> o vídeo de gravação" : "Voce tem que <color=green>ativar</color> o video de gravacao");
  p.JP = "オプションでビデオ録画機能を<color=green>有効</color>にして下さい";
  p.RU = "НЕОБХОДИМО<color=green>АКТИВИРОВАТЬ</color> ВИДЕО ЗАПИСЬ В ПАРАМЕТРАХ";
  return VratPreklad(p);
}

std::string GUILokalizaceManager::LokalizaceEPNeniKompatibilni() const {
  const bool d = diakritikaFont;
  Preklady p;
  p.EN = "EVERYPLAY IS NOT COMPATIBLE WITH THIS DEVICE";
  p.SK = "EVERYPLAY NIE JE KOMPATIBILNY S TYMTO ZARIADENIM";
  p.CZ = "EVERYPLAY NENI KOMPATIBILNI S TIMTO ZARIZENIM";
  p.CN = "本设备不支持EVERYPLAY";
  p.SP = "EL JUEGO NO ES COMPATIBLE CON ESTE DISPOSITIVO";
  p.PT = (d ? "O JOGO NÃO É COMPATÍVEL COM ESTE DISPOSITIVO" : "O JOGO NAO E COMPATIVEL COM ESTE DISPOSITIVO");
  p.JP = "このデバイスは、EVERYPLAYに対応していません";
  p.RU = "НЕ ЛЮБАЯ ИГРА ПОДДЕРЖИВАЕТСЯ НА ЭТОМ УСТРОЙСТВЕ";
  return VratPreklad(p);
}

std::string GUILokalizaceManager::LokalizaceExtreme() const {
  const bool d = diakritikaFont;
  Preklady p;
  p.EN = "<color=red>WARNING</color>\n\nYou need high-performance device";
  p.SK = "<color=red>UPOZORNENIE</color>\n\nPotrebujete zariadenie s vysokym vykonom";
  p.CZ = "<color=red>VAROVANI</color>\n\nPotrebujete zarizeni s vysokym vykonem";
  p.CN = "<color=red>警告</color>\n\n你需要更高画质的设备";
  p.SP = "<color=red>ADVERTENCIA</color>\n\nNecesitas un dispositivo de alto rendimiento";
  p.PT = (d ? "<color=red>ATENÇÃO</color>\n\nVocê precisa de um dispositivo de alto desempenho" : "<color=red>ATENCAO</color>\n\nVoce precisa de um dispositivo de alto desempenho");
  p.JP = "<color=red>注意</color>\n\n高性能デバイスが必要です";
  p.RU = "<color=red>ПРЕДУПРЕЖДЕНИЕ</color>\n\nВам необходимо устройство с большей производительностью";
  return VratPreklad(p);
}

std::string GUILokalizaceManager::LokalizaceRewardNeniDustupny() const {
  const bool d = diakritikaFont;
  Preklady p;
  p.EN = "<color=red>REWARD IS NOT AVAILABLE</color> NOW, TRY IT LATER";
  p.SK = "<color=red>Odmena nie je k dispozicii,</color> skuste to neskor";
  p.CZ = "<color=red>Odmena neni k dispozici</color> zkuste to pozdeji";
  p.CN = "<color=red>该奖励现不可用</color>，\n请稍后重试";
  p.SP = (d ? "La recompensa no está disponible ahora, pruébalo más tarde" : "La recompensa no esta disponible ahora, pruebalo mas tarde");
  p.PT = (d ? "A recompensa não está disponível agora, tente mais tarde" : "A recompensa nao esta disponivel agora, tente mais tarde");
  p.JP = "現在、<color=red>リワードを利用できません</color>。また後でお試し下さい";
  p.RU = "<color=red>ВОЗНАГРАЖДЕНИЕ НЕ ДОСТУПНО</color> СЕЙЧАС, ПОПРОБУЙТЕ ПОЗЖЕ";
  return VratPreklad(p);
}

std::string GUILokalizaceManager::LokalizaceRewardVRNemam() const {
  const bool d = diakritikaFont;
  Preklady p;
  p.EN = "<color=red>REWARD IS NOT SUPPORTED</color> IN VR MODE";
  p.SK = "<color=red>Odmena nie je k dispozicii,</color> ve VR mode";
  p.CZ = "<color=red>Odmena neni k dispozici</color> ve VR modu";
  p.CN = "<color=red>该奖励不支持</color>在VR模式下";
  p.SP = "La recompensa no es compatible en el modo de realidad virtual";
  p.PT = (d ? "A recompensa não é compatível no modo de realidade virtual" : "A recompensa nao e compativel no modo de realidade virtual");
  p.JP = "VRモードでは、<color=red>リワードは対応していません</color>";
  p.RU = "<color=red>ВОЗНАГРАЖДЕНИЕ НЕ ПОДДЕРЖИВАЕТСЯ</color> В РЕЖИМЕ VR";
  return VratPreklad(p);
}

std::string GUILokalizaceManager::LokalizaceBezpecnaKvalitaSnizeno() const {
  Preklady p;
  p.EN = "QUALITY HAS BEEN DECREASED DUE TO SOME ISSUES";
  p.SK = "KVALITA BOLA ZNIZENA";
  p.CZ = "KVALITA BYLA SNIZENA";
  p.CN = "因为某些原因品质已被调低";
  p.SP = "LA CALIDAD HA DISMINUIDO DEBIDO A ALGUNOS PROBLEMAS";
  p.PT = "QUALIDADE DIMINUIU DEVIDO A ALGUNS PROBLEMAS";
  p.JP = "問題が生じているためクオリティーが低下しています";
  p.RU = "КАЧЕСТВО СНИЗИЛОСЬ ПО ПРИЧИНЕ НЕКОТОРЫХ ПРОБЛЕМ";
  return VratPreklad(p);
}

}  // namespace tabletop
