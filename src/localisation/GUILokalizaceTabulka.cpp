// The table of system messages: every message in the eight languages of the game, with the
// plain spellings for fonts without accented glyphs and the "mission" wording where they
// differ from the main text ("" = the same). "{0}" stands for the accessor's argument.
#include "localisation/GUILokalizaceManager.h"

namespace tabletop {

namespace {

// Keeps 216 constant rows, 27 messages times eight languages, and hands them out as one read-only
// view. A row is found by the pair of message name and language, and each pair occurs once; the
// text is then picked among the four spelling and wording fields. The aliases below only shorten
// the language column and, like the array, are visible in this source file alone, so TabulkaZprav
// is the one way in. Nothing here changes at run time or needs a call order. The names are plain
// strings, so a misspelt one still compiles and has to match its accessor letter for letter.
constexpr SystemLanguage EN = SystemLanguage::English;
// The Slovak texts are themselves written without accents, so both plain fields stay empty in
// these rows and diakritikaFont makes no difference to them. If an accented spelling is put into
// level, the unaccented one has to go into levelBezDiakritiky in the same edit, because an empty
// field there declares the main text fit for a font without those glyphs. The same holds for mise
// and miseBezDiakritiky. For example, LokalizaceHrac has "Hrac" in level and nothing after it, so
// "Hrac" serves with either font and either wording.
constexpr SystemLanguage SK = SystemLanguage::Slovak;
// Just two Czech messages carry accents, LokalizaceLMLevelZamcen and LokalizaceLMLevelZamcenVR.
// The first shows the field order with all four texts filled: level "LEVEL JE ZAMČEN",
// levelBezDiakritiky "LEVEL JE ZAMCEN", mise "MISE JE ZAMČENA", miseBezDiakritiky "MISE JE
// ZAMCENA". So the plain font with the mission wording reads the last one. In the second,
// miseBezDiakritiky is left out while mise is given, since that mission text is already
// unaccented; the empty field there stands for mise and not for the level text, which would
// otherwise bring back the wrong wording.
constexpr SystemLanguage CZ = SystemLanguage::Czech;
// This is the value 6, the general Chinese entry. The table has no rows for ChineseSimplified (40)
// or ChineseTraditional (41), so a language has to pass through NormalizujJazyk, which turns both
// into 6, before it is compared with jazyk; a search for 40 would match nothing. Two of the four
// LM messages, LokalizaceLMRewardOdemknuti and LokalizaceLMLevelZamcenVR, give no mission wording
// in Chinese: their mise is empty, so the level text serves for LevelJmeno::Mission too. The other
// two have a separate text in mise.
constexpr SystemLanguage CN = SystemLanguage::Chinese;
// Spanish rows use the plain fields where a spelling has been given for the simpler font:
// LokalizaceRestart pairs "La aplicación se reiniciará" with "La aplicacion se reiniciara". Fields
// are filled by position, so a row with a mission wording but no separate plain level text needs
// an explicit "" between them, as in LokalizaceLMVseMusiBytDohrano. Without that placeholder the
// mission text would land in levelBezDiakritiky and appear as the level wording. A forgotten comma
// is just as quiet: C++ joins neighbouring string literals, so two fields would merge and the
// later ones move up by one.
constexpr SystemLanguage SP = SystemLanguage::Spanish;
// Portuguese fills all four text fields in each LM message, as in LokalizaceLMVseMusiBytDohrano,
// where "MISSÕES" in mise has "MISSOES" in miseBezDiakritiky. Each field is a complete text and
// not a patch on the main one, so line breaks and colour tags are repeated in the plain spelling:
// LokalizaceEPAktivni has "\n" and <color=green> in both "GRAVAÇÃO DE" and "GRAVACAO DE" versions.
// A change of wording therefore has to be made in each filled field of the row, or the message
// will differ with the font or with levelJmeno.
constexpr SystemLanguage PT = SystemLanguage::Portuguese;
// Japanese word order shows why "{0}" and the colour tags belong to each row and are not added
// around a finished text. In LokalizaceNeniPodporovanVRMode the English row starts with "{0}",
// while the Japanese one has it in the middle of the first sentence, so the argument must be put
// where the marker stands and not simply prefixed. Three messages take an argument, this one and
// the two LokalizaceLandscape ones, and their 24 rows each contain the marker once; a translation
// that drops it would lose the mode name or the angle without any error.
constexpr SystemLanguage JP = SystemLanguage::Japanese;
// Russian rows leave both plain fields empty, as the Chinese and Japanese ones do, so there is no
// Latin substitute to fall back on: the font in use must have the Cyrillic glyphs whatever
// diakritikaFont says. The four LM messages have a mission wording, for instance "УРОВЕНЬ\nОТКРЫТ"
// beside "МИССИЯ\nОТКРЫТА". These eight aliases cover the whole language column; the other 36
// values of SystemLanguage have no rows. Adding such a language to systemovyJazyk brings no texts
// with it: it also takes a row for each of the 27 messages, and a new field in Preklady for texts
// kept outside this table.
constexpr SystemLanguage RU = SystemLanguage::Russian;

// clang-format off
const ZpravaPreklad kTabulka[] = {
    {"LokalizaceRestart", EN, "Application will be restarted"},
    {"LokalizaceRestart", SK, "Aplikacia sa restartuje"},
    {"LokalizaceRestart", CZ, "Aplikace bude restartovana"},
    {"LokalizaceRestart", CN, "应用程序将会重启"},
    {"LokalizaceRestart", SP, "La aplicación se reiniciará", "La aplicacion se reiniciara"},
    {"LokalizaceRestart", PT, "O aplicativo será reiniciado", "O aplicativo sera reiniciado"},
    {"LokalizaceRestart", JP, "アプリケーションが再起動されます"},
    {"LokalizaceRestart", RU, "ПРИЛОЖЕНИЕ БУДЕТ ПЕРЕЗАПУЩЕНО"},

    {"LokalizaceSelfpromoLoading", EN, "LOADING"},
    {"LokalizaceSelfpromoLoading", SK, "NAHRAVAM"},
    {"LokalizaceSelfpromoLoading", CZ, "NAHRAVAM"},
    {"LokalizaceSelfpromoLoading", CN, "載入中"},
    {"LokalizaceSelfpromoLoading", SP, "CARGANDO"},
    {"LokalizaceSelfpromoLoading", PT, "CARREGANDO"},
    {"LokalizaceSelfpromoLoading", JP, "ロード中"},
    {"LokalizaceSelfpromoLoading", RU, "ЗАГРУЗКА"},

    {"LokalizaceSelfpromoNoInternet", EN, "NO INTERNET CONNECTION"},
    {"LokalizaceSelfpromoNoInternet", SK, "INTERNET NIEJE DOSTUPNY"},
    {"LokalizaceSelfpromoNoInternet", CZ, "INTERNET NENI DOSTUPNY"},
    {"LokalizaceSelfpromoNoInternet", CN, "没有网络连接"},
    {"LokalizaceSelfpromoNoInternet", SP, "SIN CONEXION A INTERNET"},
    {"LokalizaceSelfpromoNoInternet", PT, "SEM CONEXAO A INTERNET"},
    {"LokalizaceSelfpromoNoInternet", JP, "インターネットの接続がありません"},
    {"LokalizaceSelfpromoNoInternet", RU, "НЕТ ПОДКЛЮЧЕНИЯ К ИНТЕРНЕТУ"},

    {"LokalizaceSelfpromoServerUnavailable", EN, "SERVER IS UNAVAILABLE"},
    {"LokalizaceSelfpromoServerUnavailable", SK, "SERVER NIEJE DOSTUPNY"},
    {"LokalizaceSelfpromoServerUnavailable", CZ, "SERVER NENI DOSTUPNY"},
    {"LokalizaceSelfpromoServerUnavailable", CN, "服务器无法使用"},
    {"LokalizaceSelfpromoServerUnavailable", SP, "SERVIDOR NO ESTA DISPONIBLE"},
    {"LokalizaceSelfpromoServerUnavailable", PT, "O SERVIDOR NAO ESTA DISPONIVEL"},
    {"LokalizaceSelfpromoServerUnavailable", JP, "サーバーを使用できません"},
    {"LokalizaceSelfpromoServerUnavailable", RU, "СЕРВЕР НЕДОСТУПЕН"},

    {"LokalizaceZarizeniNeniPodporovano", EN, "Your device is not supported."},
    {"LokalizaceZarizeniNeniPodporovano", SK, "Vase zariadenie nie je podporovane"},
    {"LokalizaceZarizeniNeniPodporovano", CZ, "Vase zarizeni neni podporovano"},
    {"LokalizaceZarizeniNeniPodporovano", CN, "您的设备不受支持。"},
    {"LokalizaceZarizeniNeniPodporovano", SP, "Tu dispositivo no es soportado."},
    {"LokalizaceZarizeniNeniPodporovano", PT, "Seu dispositivo não é suportado."},
    {"LokalizaceZarizeniNeniPodporovano", JP, "お使いの端末ではサポートされていません。"},
    {"LokalizaceZarizeniNeniPodporovano", RU, "Ваше устройство не поддерживается."},

    {"LokalizaceNeniPodporovanVRMode", EN, "{0} IS NOT SUPPORTED ON THIS DEVICE.\n\nCHOOSE ANOTHER VR MODE."},
    {"LokalizaceNeniPodporovanVRMode", SK, "{0} NIE JE PODPOROVANY NA TOMTO ZARIADENI.\n\nVYBERTE INY VR MOD."},
    {"LokalizaceNeniPodporovanVRMode", CZ, "{0} NENI PODPOROVANY NA TOMTO ZARIZENI.\n\nVYBER JINY VR MOD."},
    {"LokalizaceNeniPodporovanVRMode", CN, "{0} 不支持此设备。.\n\n选择另一种VR模式."},
    {"LokalizaceNeniPodporovanVRMode", SP, "{0} NO ES APOYADO EN ESTE DISPOSITIVO.\n\nELIJA OTRO MODO DE VR."},
    {"LokalizaceNeniPodporovanVRMode", PT, "{0} NÃO É SUPORTADO NESTE DISPOSITIVO.\n\nESCOLHA OUTRO MODO VR."},
    {"LokalizaceNeniPodporovanVRMode", JP, "お使いの端末は{0}に対応していません。\n\n他のVRモードを選択してください。"},
    {"LokalizaceNeniPodporovanVRMode", RU, "{0} НЕ ПОДДЕРЖИВАЕТСЯ НА ЭТОМ УСТРОЙСТВЕ.\n\nВЫБЕРИТЕ ДРУГОЙ VR РЕЖИМ."},

    {"LokalizaceTroubleVR", EN, "If you have any\ntrouble\nwith <color=red>VR</color>, try the\n<color=red>SAFE MODE</color>."},
    {"LokalizaceTroubleVR", SK, "Ak mate problem\ns rezimom <color=red>VR</color>,\nskuste <color=red>SAFE MODE</color>"},
    {"LokalizaceTroubleVR", CZ, "Pokud mate problem\ns <color=red>VR</color> modem,\nvyzkousejte <color=red>SAFE MODE</color>"},
    {"LokalizaceTroubleVR", CN, "如果您对颜色有任何\n问题或不适\n <color=red>VR</color>，请尝试\n<color=red>安全模式</color>"},
    {"LokalizaceTroubleVR", SP, "Si tiene algún problema con la realidad virtual, pruebe el modo seguro.", "Si tiene algun problema con la realidad virtual, pruebe el modo seguro."},
    {"LokalizaceTroubleVR", PT, "Se você tiver algum problema com a realidade virtual, tente o modo de segurança.", "Se voce tiver algum problema com a realidade virtual, tente o modo de seguranca."},
    {"LokalizaceTroubleVR", JP, "もし何かしら\n問題\nが<color=red>VR</color>にある場合、\n<color=red>セーフモード</color>をご利用ください"},
    {"LokalizaceTroubleVR", RU, "Если у Вас есть какие-либо\nпроблемы\nс <color=red>VR</color>, попробуйте\n<color=red>БЕЗОПАСНЫЙ РЕЖИМ</color>."},

    {"LokalizacePotrebujesGamepad", EN, "YOU NEED SOME\nCONTROLLER (GAMEPAD)!"},
    {"LokalizacePotrebujesGamepad", SK, "POTREBUJES OVLADAC\n(GAMEPAD)"},
    {"LokalizacePotrebujesGamepad", CZ, "POTREBUJES OVLADAC\n(GAMEPAD)"},
    {"LokalizacePotrebujesGamepad", CN, "您需要可以操控的设备（如手柄）！"},
    {"LokalizacePotrebujesGamepad", SP, "NECESITAS ALGÚN GAMEPAD!", "NECESITAS ALGUN GAMEPAD!"},
    {"LokalizacePotrebujesGamepad", PT, "VOCÊ PRECISA DE ALGUM GAMEPAD!", "VOCE PRECISA DE ALGUM GAMEPAD!"},
    {"LokalizacePotrebujesGamepad", JP, "コントローラー(ゲームパッド)が必要です!"},
    {"LokalizacePotrebujesGamepad", RU, "ВАМ НЕОБХОДИМ\nКОНТРОЛЛЕР (ГЕЙМПАД)!"},

    {"LokalizacePotrebujesGyroscope", EN, "YOU NEED DEVICE WITH <color=red>GYROSCOPE</color>!\n\nYOU HAVE ONLY ACCELEROMETER"},
    {"LokalizacePotrebujesGyroscope", SK, "POTREBUJES GYROSCOPE"},
    {"LokalizacePotrebujesGyroscope", CZ, "POTREBUJES GYROSCOPE"},
    {"LokalizacePotrebujesGyroscope", CN, "您需要一个带陀螺仪的设备"},
    {"LokalizacePotrebujesGyroscope", SP, "¡NECESITA DISPOSITIVO CON GIROSCOPIO!"},
    {"LokalizacePotrebujesGyroscope", PT, "PRECISA DE DISPOSITIVO COM GIROSCOPE!"},
    {"LokalizacePotrebujesGyroscope", JP, "<color=red>ジャイロセンサー</color>搭載のデバイスが必要です!\n\n現在、加速度センサーのみ搭載されています"},
    {"LokalizacePotrebujesGyroscope", RU, "ВАМ НЕОБХОДИМО УСТРОЙСТВО С <color=red>ГИРОСКОПОМ</color>!\n\nВ ВАШЕМ УСТРОЙСТВЕ ЕСТЬ ТОЛЬКО АКСЕЛЕРОМЕТР"},

    {"LokalizaceLandscapeLeft", EN, "DEVICE HAS TO BE IN THE LANDSCAPE LEFT MODE!\n(ROTATE {0}°)!"},
    {"LokalizaceLandscapeLeft", SK, "ZARIAZENIE MUSI BYT OTOCENO DOLAVA O {0} STUPNU"},
    {"LokalizaceLandscapeLeft", CZ, "ZARIZENI MUSI BYT OTOCENO DOLEVA O {0} STUPNU"},
    {"LokalizaceLandscapeLeft", CN, "设备必须处于向左横置\n（请旋转{0}°）"},
    {"LokalizaceLandscapeLeft", SP, "EL DISPOSITIVO TIENE QUE ESTAR EN EL MODO LANDSCAPE LEFT ({0}°)"},
    {"LokalizaceLandscapeLeft", PT, "O DISPOSITIVO DEVE ESTAR NO MODO ESQUERDO DE PAISAGEM ({0}°)"},
    {"LokalizaceLandscapeLeft", JP, "デバイスをランドスケープレフトモードにして下さい!\n(回転 {0}°)!"},
    {"LokalizaceLandscapeLeft", RU, "УСТАНОВИТЕ УСТРОЙСТВО СПРАВО-НАЛЕВО В ГОРИЗОНТАЛЬНОЕ ПОЛОЖЕНИЕ!\n(ПОВЕРНИТЕ НА {0}°)!"},

    {"LokalizaceLandscapeRight", EN, "DEVICE HAS TO BE IN THE LANDSCAPE RIGHT MODE!\n(ROTATE {0}°)!"},
    {"LokalizaceLandscapeRight", SK, "ZARIAZENIE MUSI BYT OTOCENO DOPRAVA O {0} STUPNU"},
    {"LokalizaceLandscapeRight", CZ, "ZARIZENI MUSI BYT OTOCENO DOPRAVA O {0} STUPNU"},
    {"LokalizaceLandscapeRight", CN, "设备必须处于向右横置\n（请旋转{0}°）"},
    {"LokalizaceLandscapeRight", SP, "EL DISPOSITIVO TIENE QUE ESTAR EN EL MODO LANDSCAPE RIGHT ({0}°)"},
    {"LokalizaceLandscapeRight", PT, "O DISPOSITIVO TEM QUE ESTAR NO MODO DIREITO DE PAISAGEM ({0}°)"},
    {"LokalizaceLandscapeRight", JP, "デバイスをランドスケープライトモードにして下さい！\n(回転 {0}°)!"},
    {"LokalizaceLandscapeRight", RU, "УСТАНОВИТЕ УСТРОЙСТВО СЛЕВА-НАПРАВО В ГОРИЗОНТАЛЬНОЕ ПОЛОЖЕНИЕ!\n(ПОВЕРНИТЕ НА {0}°)!"},

    {"LokalizaceVarovaniBezGyra", EN, "YOU NEED DEVICE WITH GYROSCOPE\n\n<color=red>VR COULD NOT BE ACTIVATED</color>\n\nYOU CAN STILL PLAY IN 2D MODE"},
    {"LokalizaceVarovaniBezGyra", SK, "POTREBUJES GYROSKOP\n\n<color=red>VR NEMOZE BYT AKTIVOVANA</color>\n\nMOZES HRAT VE 2D MODU"},
    {"LokalizaceVarovaniBezGyra", CZ, "POTREBUJES GYROSKOP\n\n<color=red>VR NEMUZE BYT AKTIVOVANO</color>\n\nMUZES HRAT VE 2D MODU"},
    {"LokalizaceVarovaniBezGyra", CN, "你需要一个拥有陀螺仪的设备\n\n<color=red>VR无法启动</color>\n\n您仍然可以在2D模式下进行游戏"},
    {"LokalizaceVarovaniBezGyra", SP, "NECESITA DISPOSITIVO CON GIROSCOPIO\n\n<color=red>VR NO PUEDE ACTIVARSE</color>\n\nTODAVÍA PUEDES JUGAR EN MODO 2D", "NECESITA DISPOSITIVO CON GIROSCOPIO\n\n<color=red>VR NO PUEDE ACTIVARSE</color>\n\nTODAVIA PUEDES JUGAR EN MODO 2D"},
    {"LokalizaceVarovaniBezGyra", PT, "PRECISA DE DISPOSITIVO COM GIROSCOPE\n\n<color=red>VR NÃO PODE SER ATIVADO</color>\n\nADDAVY VOCÊ PODE JOGAR NO MODO 2D", "PRECISA DE DISPOSITIVO COM GIROSCOPE\n\n<color=red>VR NAO PODE SER ATIVADO</color>\n\nADDAVY VOCE PODE JOGAR NO MODO 2D"},
    {"LokalizaceVarovaniBezGyra", JP, "ジャイロセンサー搭載のデバイスが必要です\n\n<color=red>VRを有効にできませんでした</color>\n\n2Dモードでプレイができます"},
    {"LokalizaceVarovaniBezGyra", RU, "ВАМ НЕОБХОДИМО УСТРОЙСТВО С ГИРОСКОПОМ\n\n<color=red>VR НЕ МОЖЕТ БЫТЬ АКТИВИРОВАН</color>\n\nВЫ МОЖЕТЕ ИГРАТЬ В РЕЖИМЕ 2D"},

    {"LokalizaceHrac", EN, "Player"},
    {"LokalizaceHrac", SK, "Hrac"},
    {"LokalizaceHrac", CZ, "Hrac"},
    {"LokalizaceHrac", CN, "玩家"},
    {"LokalizaceHrac", SP, "Jugador"},
    {"LokalizaceHrac", PT, "Jogador"},
    {"LokalizaceHrac", JP, "プレイヤー"},
    {"LokalizaceHrac", RU, "ИГРОК"},

    {"LokalizaceLMVseMusiBytDohrano", EN, "YOU HAVE TO COMPLETE\nALL LEVELS", "", "YOU HAVE TO COMPLETE\nALL MISSIONS"},
    {"LokalizaceLMVseMusiBytDohrano", SK, "MUSITE SPLNIT\nVSETKY UROVNE", "", "MUSITE SPLNIT\nVSETKY MISE"},
    {"LokalizaceLMVseMusiBytDohrano", CZ, "MUSITE DOKONCIT\nVSECHNY UROVNE", "", "MUSITE DOKONCIT\nVSECHNY MISIE"},
    {"LokalizaceLMVseMusiBytDohrano", CN, "您必须完成\n所有的关卡", "", "您必须完成\n所有的任务"},
    {"LokalizaceLMVseMusiBytDohrano", SP, "TIENES QUE COMPLETAR\nTODOS LOS NIVELES", "", "TIENES QUE COMPLETAR\nTODOS LOS MISIONES"},
    {"LokalizaceLMVseMusiBytDohrano", PT, "VOCÊ TEM QUE COMPLETAR\nTODOS OS NÍVEIS", "VOCE TEM QUE COMPLETAR\nTODOS OS NIVEIS", "VOCÊ TEM QUE COMPLETAR\nTODAS AS MISSÕES", "VOCE TEM QUE COMPLETAR\nTODAS AS MISSOES"},
    {"LokalizaceLMVseMusiBytDohrano", JP, "すべてのレベルを\nコンプリートしてください", "", "すべてのミッションを\nコンプリートしてください"},
    {"LokalizaceLMVseMusiBytDohrano", RU, "НЕОБХОДИМО ПРОЙТИ\nВСЕ УРОВНИ", "", "НЕОБХОДИМО ПРОЙТИ\nВСЕ МИССИИ"},

    {"LokalizaceLMRewardOdemknuti", EN, "LEVEL IS\nUNLOCKED NOW", "", "MISSION IS\nUNLOCKED NOW"},
    {"LokalizaceLMRewardOdemknuti", SK, "LEVEL JE ODOMKNUTY", "", "MISIA JE ODOMKNUTA"},
    {"LokalizaceLMRewardOdemknuti", CZ, "LEVEL JE ODEMCEN", "", "MISE JE ODEMCENA"},
    {"LokalizaceLMRewardOdemknuti", CN, "关卡\n现已解锁"},
    {"LokalizaceLMRewardOdemknuti", SP, "EL NIVEL SE\nDESBLOQUEA AHORA", "", "LA MISION ES\nDESBLOQUEADA AHORA"},
    {"LokalizaceLMRewardOdemknuti", PT, "O NÍVEL ESTÁ\nDESLOCADO AGORA", "O NIVEL ESTA\nDESLOCADO AGORA", "A MISSÃO É\nDESBLOQUEADA AGORA", "A MISSAO E\nDESBLOQUEADA AGORA"},
    {"LokalizaceLMRewardOdemknuti", JP, "レベルが\nアンロックされました", "", "ミッションが\nアンロックされました"},
    {"LokalizaceLMRewardOdemknuti", RU, "УРОВЕНЬ\nОТКРЫТ", "", "МИССИЯ\nОТКРЫТА"},

    {"LokalizaceLMLevelZamcen", EN, "LEVEL IS\nLOCKED", "", "MISSION IS\nLOCKED"},
    {"LokalizaceLMLevelZamcen", SK, "LEVEL JE ZAMKNUTY", "", "MISIA JE ZAMKNUTA"},
    {"LokalizaceLMLevelZamcen", CZ, "LEVEL JE ZAMČEN", "LEVEL JE ZAMCEN", "MISE JE ZAMČENA", "MISE JE ZAMCENA"},
    {"LokalizaceLMLevelZamcen", CN, "关卡\n尚未解锁", "", "任务\n尚未解锁"},
    {"LokalizaceLMLevelZamcen", SP, "EL NIVEL\nESTÁ BLOQUEADO", "EL NIVEL\nESTA BLOQUEADO", "LA MISION\nESTÁ BLOQUEADO", "LA MISION\nESTA BLOQUEADO"},
    {"LokalizaceLMLevelZamcen", PT, "O NÍVEL\nESTÁ BLOQUEADO", "O NIVEL\nESTA BLOQUEADO", "A MISSÃO\nESTÁ BLOQUEADA", "A MISSAO\nESTA BLOQUEADA"},
    {"LokalizaceLMLevelZamcen", JP, "レベルは\nロックされています", "", "ミッションは\nロックされています"},
    {"LokalizaceLMLevelZamcen", RU, "УРОВЕНЬ\nЗАБЛОКИРОВАН", "", "МИССИЯ\nЗАБЛОКИРОВАНА"},

    {"LokalizaceLMLevelZamcenVR", EN, "LEVEL IS LOCKED\nSWITCH TO NON-VR MODE\nAND WATCH AD", "", "MISSION IS LOCKED\nSWITCH TO NON-VR MODE\nAND WATCH AD"},
    {"LokalizaceLMLevelZamcenVR", SK, "LEVEL JE ZAMKNUTY\nVYPNETE VR MOD\nA ZKOUKNETE REKLAMU", "", "MISIA JE ZAMKNUTA\nVYPNETE VR MOD\nA ZKOUKNETE REKLAMU"},
    {"LokalizaceLMLevelZamcenVR", CZ, "LEVEL JE ZAMČEN\nVYPNĚTE VR MÓD\nA ZKOUKNĚTE REKLAMU", "LEVEL JE ZAMCEN\nVYPNETE VR MOD\nA ZKOUKNETE REKLAMU", "MISE JE ZAMCENA\nVYPNETE VR MOD\nA ZKOUKNETE REKLAMU"},
    {"LokalizaceLMLevelZamcenVR", CN, "关卡尚未解锁\n退出VR模式\n并且观看广告"},
    {"LokalizaceLMLevelZamcenVR", SP, "EL NIVEL ESTÁ BLOQUEADO, CAMBIAR AL MODO NO VR Y VER EL ANUNCIO", "EL NIVEL ESTA BLOQUEADO, CAMBIAR AL MODO NO VR Y VER EL ANUNCIO", "LA MISION ESTÁ BLOQUEADO, CAMBIAR AL MODO NO VR Y VER EL ANUNCIO", "LA MISION ESTA BLOQUEADO, CAMBIAR AL MODO NO VR Y VER EL ANUNCIO"},
    {"LokalizaceLMLevelZamcenVR", PT, "EL NIVEL ESTÁ BLOQUEADO, MODO CAMBIAR AL NO VR Y VER EL ANUNCIO", "EL NIVEL ESTA BLOQUEADO, MODO CAMBIAR AL NO VR Y VER EL ANUNCIO", "LA MISION ESTÁ BLOQUEADO, MODO CAMBIAR AL NO VR Y VER EL ANUNCIO", "LA MISION ESTA BLOQUEADO, MODO CAMBIAR AL NO VR Y VER EL ANUNCIO"},
    {"LokalizaceLMLevelZamcenVR", JP, "レベルはロックされています\nVRなしモードに変更して\n広告を見ましょう", "", "ミッションはロックされています\nVRなしモードに変更して\n広告を見ましょう"},
    {"LokalizaceLMLevelZamcenVR", RU, "УРОВЕНЬ ЗАБЛОКИРОВАН,\nПЕРЕЙДИТЕ В РЕЖИМ БЕЗ VR\nИ ПРОСМОТРИТЕ РЕКЛАМУ", "", "МИССИЯ ЗАБЛОКИРОВАНА,\nПЕРЕЙДИТЕ В РЕЖИМ БЕЗ VR\nИ ПРОСМОТРИТЕ РЕКЛАМУ"},

    {"LokalizaceProgressReset", EN, "PROGRESS WAS RESET"},
    {"LokalizaceProgressReset", SK, "POSTUP RESETOVAN"},
    {"LokalizaceProgressReset", CZ, "POSTUP RESETOVAN"},
    {"LokalizaceProgressReset", CN, "进度重新设置"},
    {"LokalizaceProgressReset", SP, "PROGRESO RESETEADO"},
    {"LokalizaceProgressReset", PT, "PROGRESSO REINICIADO"},
    {"LokalizaceProgressReset", JP, "進行状況がリセットされました"},
    {"LokalizaceProgressReset", RU, "СБРОС ПРОГРЕССА"},

    {"LokalizaceOdemceno", EN, "UNLOCKED"},
    {"LokalizaceOdemceno", SK, "ODEMCENO"},
    {"LokalizaceOdemceno", CZ, "ODEMKNUTO"},
    {"LokalizaceOdemceno", CN, "解锁"},
    {"LokalizaceOdemceno", SP, "DESBLOQUEADO"},
    {"LokalizaceOdemceno", PT, "DESBLOQUEDA"},
    {"LokalizaceOdemceno", JP, "ロック解除"},
    {"LokalizaceOdemceno", RU, "ОТКРЫТ"},

    {"LokalizaceEPAktivni", EN, "VIDEO\nRECORDING\n<color=green>ACTIVATED</color>"},
    {"LokalizaceEPAktivni", SK, "NAHRAVANIE\nVIDEA JE\n<color=green>AKTIVOVANE</color>"},
    {"LokalizaceEPAktivni", CZ, "NAHRAVANI\nVIDEA JE\n<color=green>AKTIVOVANO</color>"},
    {"LokalizaceEPAktivni", CN, "视频\n记录\n<color=green>激活</color>"},
    {"LokalizaceEPAktivni", SP, "GRABACION DE\nVIDEO\n<color=green>ACTIVADA</color>"},
    {"LokalizaceEPAktivni", PT, "GRAVAÇÃO DE\nVÍDEO\n<color=green>ATIVO</color>", "GRAVACAO DE\nVIDEO\n<color=green>ATIVO</color>"},
    {"LokalizaceEPAktivni", JP, "ビデオ\n録画が\n<color=green>有効</color>です"},
    {"LokalizaceEPAktivni", RU, "ВИДЕО\nЗАПИСЬ\n<color=green>АКТИВИРОВАНА</color>"},

    {"LokalizaceEPDeaktivni", EN, "VIDEO\nRECORDING\n<color=red>DEACTIVATED</color>"},
    {"LokalizaceEPDeaktivni", SK, "NAHRAVANIE\nVIDEA JE\n<color=red>DEAKTIVOVANO</color>"},
    {"LokalizaceEPDeaktivni", CZ, "NAHRAVANI\nVIDEA JE\n<color=red>DEAKTIVOVANO</color>"},
    {"LokalizaceEPDeaktivni", CN, "视频\n记录\n<color=red>停用</color>"},
    {"LokalizaceEPDeaktivni", SP, "GRABACION DE\nVIDEO\n<color=green>DESACTIVADA</color>"},
    {"LokalizaceEPDeaktivni", PT, "GRAVAÇÃO DE\nVÍDEO\n<color=green>DESATIVADO</color>", "GRAVACAO DE\nVIDEO\n<color=green>DESATIVADO</color>"},
    {"LokalizaceEPDeaktivni", JP, "ビデオ\n録画が\n<color=red>無効</color>です"},
    {"LokalizaceEPDeaktivni", RU, "ВИДЕО\nЗАПИСЬ\n<color=red>ДЕАКТИВИРОВАНА</color>"},

    {"LokalizaceEPMusisZapnout", EN, "YOU HAVE TO <color=green>ACTIVATE</color> RECORD VIDEO IN THE OPTIONS"},
    {"LokalizaceEPMusisZapnout", SK, "MUSITE <color=green>AKTIVOVAT</color> ZAZNAM VIDEA V NASTAVENIE"},
    {"LokalizaceEPMusisZapnout", CZ, "MUSITE <color=green>AKTIVOVAT</color> ZAZNAM VIDEA V NASTAVENI"},
    {"LokalizaceEPMusisZapnout", CN, "您必须 <color=green>激活</color> 设置中选择录制视频"},
    {"LokalizaceEPMusisZapnout", SP, "Tienes que <color=green>activar</color> el video de grabacion"},
    {"LokalizaceEPMusisZapnout", PT, "Você tem que <color=green>ativar</color> o vídeo de gravação", "Voce tem que <color=green>ativar</color> o video de gravacao"},
    {"LokalizaceEPMusisZapnout", JP, "オプションでビデオ録画機能を<color=green>有効</color>にして下さい"},
    {"LokalizaceEPMusisZapnout", RU, "НЕОБХОДИМО<color=green>АКТИВИРОВАТЬ</color> ВИДЕО ЗАПИСЬ В ПАРАМЕТРАХ"},

    {"LokalizaceEPNeniKompatibilni", EN, "EVERYPLAY IS NOT COMPATIBLE WITH THIS DEVICE"},
    {"LokalizaceEPNeniKompatibilni", SK, "EVERYPLAY NIE JE KOMPATIBILNY S TYMTO ZARIADENIM"},
    {"LokalizaceEPNeniKompatibilni", CZ, "EVERYPLAY NENI KOMPATIBILNI S TIMTO ZARIZENIM"},
    {"LokalizaceEPNeniKompatibilni", CN, "本设备不支持EVERYPLAY"},
    {"LokalizaceEPNeniKompatibilni", SP, "EL JUEGO NO ES COMPATIBLE CON ESTE DISPOSITIVO"},
    {"LokalizaceEPNeniKompatibilni", PT, "O JOGO NÃO É COMPATÍVEL COM ESTE DISPOSITIVO", "O JOGO NAO E COMPATIVEL COM ESTE DISPOSITIVO"},
    {"LokalizaceEPNeniKompatibilni", JP, "このデバイスは、EVERYPLAYに対応していません"},
    {"LokalizaceEPNeniKompatibilni", RU, "НЕ ЛЮБАЯ ИГРА ПОДДЕРЖИВАЕТСЯ НА ЭТОМ УСТРОЙСТВЕ"},

    {"LokalizaceExtreme", EN, "<color=red>WARNING</color>\n\nYou need high-performance device"},
    {"LokalizaceExtreme", SK, "<color=red>UPOZORNENIE</color>\n\nPotrebujete zariadenie s vysokym vykonom"},
    {"LokalizaceExtreme", CZ, "<color=red>VAROVANI</color>\n\nPotrebujete zarizeni s vysokym vykonem"},
    {"LokalizaceExtreme", CN, "<color=red>警告</color>\n\n你需要更高画质的设备"},
    {"LokalizaceExtreme", SP, "<color=red>ADVERTENCIA</color>\n\nNecesitas un dispositivo de alto rendimiento"},
    {"LokalizaceExtreme", PT, "<color=red>ATENÇÃO</color>\n\nVocê precisa de um dispositivo de alto desempenho", "<color=red>ATENCAO</color>\n\nVoce precisa de um dispositivo de alto desempenho"},
    {"LokalizaceExtreme", JP, "<color=red>注意</color>\n\n高性能デバイスが必要です"},
    {"LokalizaceExtreme", RU, "<color=red>ПРЕДУПРЕЖДЕНИЕ</color>\n\nВам необходимо устройство с большей производительностью"},

    {"LokalizaceRewardNeniDustupny", EN, "<color=red>REWARD IS NOT AVAILABLE</color> NOW, TRY IT LATER"},
    {"LokalizaceRewardNeniDustupny", SK, "<color=red>Odmena nie je k dispozicii,</color> skuste to neskor"},
    {"LokalizaceRewardNeniDustupny", CZ, "<color=red>Odmena neni k dispozici</color> zkuste to pozdeji"},
    {"LokalizaceRewardNeniDustupny", CN, "<color=red>该奖励现不可用</color>，\n请稍后重试"},
    {"LokalizaceRewardNeniDustupny", SP, "La recompensa no está disponible ahora, pruébalo más tarde", "La recompensa no esta disponible ahora, pruebalo mas tarde"},
    {"LokalizaceRewardNeniDustupny", PT, "A recompensa não está disponível agora, tente mais tarde", "A recompensa nao esta disponivel agora, tente mais tarde"},
    {"LokalizaceRewardNeniDustupny", JP, "現在、<color=red>リワードを利用できません</color>。また後でお試し下さい"},
    {"LokalizaceRewardNeniDustupny", RU, "<color=red>ВОЗНАГРАЖДЕНИЕ НЕ ДОСТУПНО</color> СЕЙЧАС, ПОПРОБУЙТЕ ПОЗЖЕ"},

    {"LokalizaceRewardVRNemam", EN, "<color=red>REWARD IS NOT SUPPORTED</color> IN VR MODE"},
    {"LokalizaceRewardVRNemam", SK, "<color=red>Odmena nie je k dispozicii,</color> ve VR mode"},
    {"LokalizaceRewardVRNemam", CZ, "<color=red>Odmena neni k dispozici</color> ve VR modu"},
    {"LokalizaceRewardVRNemam", CN, "<color=red>该奖励不支持</color>在VR模式下"},
    {"LokalizaceRewardVRNemam", SP, "La recompensa no es compatible en el modo de realidad virtual"},
    {"LokalizaceRewardVRNemam", PT, "A recompensa não é compatível no modo de realidade virtual", "A recompensa nao e compativel no modo de realidade virtual"},
    {"LokalizaceRewardVRNemam", JP, "VRモードでは、<color=red>リワードは対応していません</color>"},
    {"LokalizaceRewardVRNemam", RU, "<color=red>ВОЗНАГРАЖДЕНИЕ НЕ ПОДДЕРЖИВАЕТСЯ</color> В РЕЖИМЕ VR"},

    {"LokalizaceBezpecnaKvalitaSnizeno", EN, "QUALITY HAS BEEN DECREASED DUE TO SOME ISSUES"},
    {"LokalizaceBezpecnaKvalitaSnizeno", SK, "KVALITA BOLA ZNIZENA"},
    {"LokalizaceBezpecnaKvalitaSnizeno", CZ, "KVALITA BYLA SNIZENA"},
    {"LokalizaceBezpecnaKvalitaSnizeno", CN, "因为某些原因品质已被调低"},
    {"LokalizaceBezpecnaKvalitaSnizeno", SP, "LA CALIDAD HA DISMINUIDO DEBIDO A ALGUNOS PROBLEMAS"},
    {"LokalizaceBezpecnaKvalitaSnizeno", PT, "QUALIDADE DIMINUIU DEVIDO A ALGUNS PROBLEMAS"},
    {"LokalizaceBezpecnaKvalitaSnizeno", JP, "問題が生じているためクオリティーが低下しています"},
    {"LokalizaceBezpecnaKvalitaSnizeno", RU, "КАЧЕСТВО СНИЗИЛОСЬ ПО ПРИЧИНЕ НЕКОТОРЫХ ПРОБЛЕМ"},
};
// clang-format on

}  // namespace

// The array converts to a span made of a pointer and the row count, so nothing is copied and the
// count follows the array when rows are added or removed; there is no end marker to look for. The
// view stays valid for the whole run because the array and its literals have static storage, and
// as the rows consist of constants they are ready before any dynamic initialisation, so even a
// static initialiser elsewhere may call this. Callers must compare zprava by its characters, since
// equal literals need not share an address. Omitted text fields are "" and not null, so they can
// be tested for emptiness directly.
std::span<const ZpravaPreklad> TabulkaZprav() { return kTabulka; }

}  // namespace tabletop
