/*
 * Holds the program's user-facing texts in English and Turkish. One part is a numbered table,
 * built once on first use, where each message number is a slot of a fixed-size array; numbers with
 * no entry stay empty. The other part is a list keyed by NamedMessage. Message looks up a text by
 * number or by name and returns a static "?" text for anything not found, so callers always get a
 * reference that lives as long as the program. ShowMessageByIndex and ShowMessageBox bundle a text
 * with its kind, button set and default button for UserDialogs::showMessage and pass back its
 * answer. messageKindTitle and buttonCaption give the bilingual dialog title and button captions.
 */
#include "model/messages.h"

#include "model/brand.h"

#include <array>
#include <utility>

namespace ladder {
namespace {

// A table entry: the message number, which becomes its array slot, and its text.
struct NumberedText {
    int number;
    BiText text;
};

// The numbered messages the program uses, English then Turkish.
const std::array<std::optional<BiText>, kMessageCount>& table() {
    // Built on the first call and kept for the life of the program. Later calls return the same
    // array without rebuilding it.
    static const std::array<std::optional<BiText>, kMessageCount> messages = [] {
        // Each number must be below kMessageCount, because it is used directly as an array index.
        // If a number appears twice, the later entry wins, since the entries are copied in order.
        // Several texts start or end with spaces, commas or colons, and these are kept exactly as
        // written, because any text joined to them relies on that spacing. BiText::same entries
        // hold one string, both languages in it, for either language.
        const NumberedText entries[] = {
            {2, {"Missing Link...", "Eksik bağlantı..."}},
            {4, {"No upper connection. Wrong Link...", "Üst bağlantı olmamalı. Hatalı bağlantı..."}},
            {5, {"No lower connection. Wrong Link...", "Alt bağlantı olmamalı. Hatalı bağlantı..."}},
            {24, {"Done", "Tamam"}},
            {28, {"Discrete Output Notes", "Sayısal Çıkış Notları"}},
            {29, {"Discrete Input Settings", "Sayısal Giriş Ayarları"}},
            {30, {"Auxiliary Relay Settings", "Yardımcı Röle Ayarları"}},
            {33, {"Can not open COM port...", "COM port açılamadı..."}},
            {34,
             {"Device does not respond or COM port error. Check cable and try again. Download failed...",
              "Cihaz cevap vermiyor veya COM port hatası. Veri aktarma kablosunu kontrol edip tekrar "
              "deneyiniz. Veri aktarımı başarısız..."}},
            {35,
             {", can not be used more then once as an output coil. Refer to user manual for output coil "
              "usage "
              "rules.",
              ", çıkış kontağı olarak birden fazla defa kullanılamaz. Çıkış kontağının kullanım kuralları "
              "için "
              "kullanım kılavuzuna bakınız."}},
            {44, {"Downloading to device : ", "Veri aktarılıyor. Cihaz : "}},
            {47, {"Wrong file or file corrupted!", "Yanlış dosya veya dosya bozuk!"}},
            {53,
             {"There exists unsaved data and all unsaved data will be lost. Would you like to load another "
              "work?",
              "Saklanmamış bilgiler var ve saklanmamış bilgiler kaybolacak. Başka bir çalışmayı yüklemek "
              "istiyor "
              "musunuz?"}},
            {56,
             {" (timer) input is used more then once.",
              " (zaman rölesi) girişi birden fazla defa kullanılmış."}},
            {57, {" (counter) input is used more then once.", " (sayıcı) birden fazla defa kullanılmış."}},
            {58,
             {"File contains invalid device code. File is not valid.",
              "Dosyada bulunan cihaz kodu tanımsız. Dosya yüklenemiyor."}},
            {59,
             {"The version of the file that you want to load is ", "Yüklemek istediğiniz dosyanın sürümü "}},
            {60,
             {". This editor does not support this version.",
              ". Kullandığınız editör bu sürümü desteklemiyor."}},
            {61,
             {"Download is successful. Please first power off and then power on device in order to activate "
              "downloaded data.",
              "Veri aktarımı başarı ile tamamlandı. Aktardığınız verilerin işlerlik kazanması için önce "
              "cihazın enerjisini kesin, sonra tekrar enerji verin."}},
            {63,
             {"Device firmware version mismatch. Editor version and device firmware version should be the "
              "same.",
              "Bu editör programlamak istediğiniz cihazı desteklemiyor. Editör ve cihaz yazılım sürümlerinin "
              "aynı olması gerekmektedir."}},
            {64,
             {"Warning! Program stored in Device memory will be permanently erased. Would you like to "
              "proceed?",
              "Dikkat! Cihaz belleğinde yüklü olan program kalıcı olarak silinecektir. Devam etmek istiyor "
              "musunuz?"}},
            {65,
             {"Device erased successfully. Power off your device. You can download a new program any time "
              "you wish.",
              "Program başarı ile silindi. Cihazınızın enerjisini kesin. Cihazınıza dilediğiniz zaman yeni "
              "bir program yükleyebilirsiniz."}},
            {66,
             {"Could not converted from Ver 1.1. File is damaged...",
              "Ver 1.1 dosyası aktarılamadı. Dosya bozuk..."}},
            {67,
             {"Successfully converted file from Ver 1.1. You can save your work with another name with the "
              "current "
              "version. You can not open this work with version 1.1 Editor.",
              "Ver 1.1 dosyası başarı ile aktarıldı. Çalışmanızı yeni bir isim ile saklayabilirsiniz. "
              "Saklanmış "
              "çalışmanızı Ver 1.1 editörü ile açamazsınız."}},
            {68,
             {"Valid filter time interval is: 0.00 - 2.50 seconds. Please enter a new value...",
              "Tanımlı filtre süresi aralığı: 0.00 - 2.50 saniyedir. Lütfen yeni bir değer girin..."}},
            {146, {"Front Panel F Keys", "Ön Panel F Tuşları"}},
            {165, {"System Settings", "Sistem Ayarları"}},
            {169, {"Timer Tick Notes", "Zaman Tiki Notları"}},
            {170,
             {"Possibly a dial-up modem is connected to the COM port you have selected. Check COM port and "
              "try again. Download failed...",
              "Seçtiğiniz COM port'a muhtemelen çevirmeli (dial-up) bir modem bağlı. COM port'u kontrol edip "
              "tekrar deneyin. Veri aktarımı başarısız..."}},
            {185,
             {"The lines highlighted with red color, at Analog Comparator Table, have inconsistency in LCD "
              "format. "
              "Parameter A, Parameter B and Hysteresis all should have the same LCD format. Please correct "
              "before "
              "simulation or download.",
              "Analog Karşılaştırıcı Tablosunda kırmızı ile işaretlenmiş satırlardaki Parametre A, Parametre "
              "B ve "
              "kullanılıyorsa Histeresiz'in LCD formatlarının aynı olması gerekir. Lütfen simülasyon veya "
              "veri "
              "aktarımından önce düzeltin."}},
            {195,
             {"Calibration parameters saved successfully. Power off device. You can start calibration of "
              "another device.",
              "Kalibrasyon parametreleri başarı ile kalıcı belleğe saklandı. Cihazın enerjisini kesin. Başka "
              "bir cihazın kalibrasyonuna başlayabilirsiniz."}},
            {196, BiText::same(" dosyası bulunamadı... / file does not exist...")},
            {197, BiText::same(
                      " dosyası \"salt okunur\". Editör \"salt okunur\" dosyayı açamaz... / File is \"read "
                      "only\". You can not open a \"read only\" file with this editor...")},
            {203, {"Device firmware version is ", "Cihaz yazılım sürümü: "}},
            {206,
             {"Configuration Flags Power On Values",
              "Konfigürasyon Kontakları Enerjilenme Sonrası Değerleri"}},
            {211, {"Device Type: ", "Cihaz Tipi: "}},
            {212, {", Firmware Version: ", ", Yazılım Sürümü: "}},
            {213, {"Do you want to Reset (Reboot) device?", "Cihazı 'Reset'lemek istiyor musunuz?"}},
            {226,
             {"Program Control Error: Rising Edge option is not valid for this contact type...",
              "Program Kontrol Hatası: Bu kontak için Yükselen Kenar seçeneği tanımlı degil..."}},
            {227,
             {"Program Control Error: Falling Edge option is not valid for this contact type...",
              "Program Kontrol Hatası: Bu kontak için Düşen Kenar seçeneği tanımlı degil..."}},
            {235, {" RTC-Day Light Saving ", " RTC-Yaz/Kış Saati Uygulaması "}},
            {236, {" RTC-Time Zone ", " RTC-Zaman Dilimi "}},
            {237, {"GMT +0; London", "GMT +0; Londra"}},
            {238, {"GMT +1; Paris", "GMT +1; Paris"}},
            {239, {"GMT +2; Istanbul", "GMT +2; İstanbul"}},
            {240, {"Manual", "Yok"}},
            {241, {"Automatic (European)", "Otomatik Ayar (Avrupa uyumlu)"}},
            {244,
             {"Can not save as Ver 2.2. The following Contact(s)/Coil(s) or feature(s) used in Ladder "
              "Diagram are "
              "not defined in Ver 2.2: ",
              "Dosya Ver 2.2 olarak saklanamaz. Ladder diagramda kullanılmış olan şu Kontak(lar)/Çıkış(lar) "
              "veya "
              "özellik(ler) Ver 2.2'de tanımlı değil; "}},
            {245, {"GMT +3; Baghdad", "GMT +3; Bağdat"}},
            {246, {"GMT +4; Baku", "GMT +4; Bakü"}},
            {247,
             {"Connected device does NOT have Real Time Clock (RTC) hardware. The RTC features will NOT "
              "function after download. Do you want to download? Press \"Yes\" to start download or \"No\" "
              "to cancel.",
              "Veri aktarılan cihazın Gerçek Zaman Saati (RTC) donanımı YOK. Aktarılan diagramda kullanılmış "
              "olan RTC fonksiyonları bu cihazda çalışmayacaktır. Veri aktarımı yapmak için \"Evet\"e, iptal "
              "etmek için \"Hayır\"a basın."}},
            {248,
             {"; Analog input(s) have pre-entered NON-ZERO OFFSET value(s) in device memory. Would you like "
              "to reset OFFSET value(s)? Press \"Yes\" to reset or press \"No\" to keep unchanged.",
              "; Analog giriş(ler) için cihaza daha önceden SIFIRDAN FARKLI OFSET değeri girilmiş. Bu "
              "değer(ler)i sıfırlamak istiyor musunuz? Ofset değer(ler)inin sıfırlanması için \"Evet\", "
              "değişmeden kalması için \"Hayır\"a basın."}},
            {249,
             {"Analog OFFSET value(s) will be reset. Press \"Yes\" to confirm.",
              "Analog OFFSET değer(ler)ini SIFIRLAMAK istediğinizden emin misiniz?"}},
            {250,
             {"Download fails, cancelled by user. Try again...",
              "Veri aktarımı başarısız, kullanıcı tarafından sonlandırıldı..."}},
            {251, {"Analog OFFSET value(s) have been reset...", "Analog OFFSET değer(ler)i SIFIRLANDI..."}},
            {252, {"Analog OFFSET value(s) unchanged...", "Analog OFFSET değer(ler)i değişmedi..."}},
            {253,
             {"Connected device does NOT have Real Time Clock (RTC) hardware. The RTC features will NOT "
              "function after download.",
              "Veri aktarılan cihazın Gerçek Zaman Saati (RTC) donanımı YOK. Aktarılan diagramda kullanılmış "
              "olan RTC fonksiyonları bu cihazda çalışmayacaktır."}},
            {254,
             {"Older version work file has been converted to current version...",
              "Eski sürüm çalışma dosyası kullanmakta olduğunuz sürüme uygun olarak güncellendi..."}},
            {257, {", and ", ", ve "}},
            {259,
             {"This editor does not support the device you would like to program.",
              "Bu editör programlamak istediğiniz cihazı desteklemiyor."}},
            {267, {"Connected device is V", "Bağlı cihaz sürümü: V"}},
            {268, {". Following feature(s) not supported: ", ". Desteklenmeyen özellikler: "}},
            {269, {". Minimum version should be V", ". Gerekli minimum sürüm: V"}},
            {270, {". Download not possible.", ". Aktarım mümkün değil."}},
        };
        // Every slot starts empty, so numbers missing from the list stay empty and hasMessage
        // answers false for them.
        std::array<std::optional<BiText>, kMessageCount> t;
        for (const NumberedText& e : entries) {
            t[static_cast<std::size_t>(e.number)] = e.text;
        }
        // Message 62 names the maker's web address of the active profile.
        const std::string web(activeBrandProfile().webLine);
        // Message 62 is set after the list is copied, so any entry for 62 in the list would be
        // overwritten here.
        t[62] = BiText{
            "This editor does not support the device you would like to program. Please visit " + web +
                " to find out which editor is compatible with your device.",
            "Bu editör programlamak istediğiniz cihazı desteklemiyor. Cihazınızın uyumlu olduğu editörü " +
                web + " sitesinden öğrenebilirsiniz."};
        // The finished array is returned by value into the static, once.
        return t;
    }();
    return messages;
}

} // namespace

// Checks the range before reading the slot, so negative or too-large numbers answer false instead
// of reading outside the array. For example, 24 answers true and 3 answers false, because 3 has no
// entry.
bool hasMessage(int number) {
    return number >= 0 && number < kMessageCount && table()[static_cast<std::size_t>(number)].has_value();
}

// The fallback is static, so the returned reference stays valid. An unknown number such as 3 gives
// "?" in both languages.
const BiText& Message(int number) {
    static const BiText unknown = BiText::same("?");
    return hasMessage(number) ? *table()[static_cast<std::size_t>(number)] : unknown;
}

// A linear search over a list built on the first call. The first entry with a matching name wins,
// and a name with no entry gets its own static "?".
const BiText& Message(NamedMessage name) {
    // Pairs a name with its text, like NumberedText does for numbers.
    struct NamedText {
        NamedMessage name;
        BiText text;
    };
    // Static so the texts are built once and references to them stay valid after the call.
    static const NamedText texts[] = {
        {NamedMessage::UnsavedDataNewWork,
         {"There exists unsaved data and all unsaved data will be lost. Would you like to start a new work?",
          "Saklanmamış bilgiler var ve saklanmamış bilgiler kaybolacak. Yeni bir çalışma başlatmak istiyor "
          "musunuz?"}},
        {NamedMessage::UnsavedDataExit,
         {"There exists unsaved data and all unsaved data will be lost. Do you want to exit application?",
          "Saklanmamış bilgiler var ve saklanmamış bilgiler kaybolacak. Uygulamayı kapatmak istiyor "
          "musunuz?"}},
        {NamedMessage::ReviewWarningsBeforeDownload,
         {"Would you like to review \"Warnings\" before download?",
          "Veri aktarımından önce \"Uyarılar\"ı incelemek ister misiniz?"}},
        {NamedMessage::LastLineNotEmpty,
         {"Last line is NOT empty and will be deleted. Insert line?",
          "Son satır boş DEĞİL ve silinecek. Satır eklensin mi?"}},
        {NamedMessage::LineWillBeDeleted, {"Line will be deleted...", "Satır silinecek..."}},
        {NamedMessage::ContactNotFound, {"Could not find contact...", "Kontak bulunamadı..."}},
        {NamedMessage::CoilNotFound, {"Could not find coil...", "Çıkış bulunamadı..."}},
        {NamedMessage::PasteLinesPastEnd,
         {"The copied lines do not fit: lines that are not empty would be pushed past line 256. Nothing "
          "was pasted.",
          "Kopyalanan satırlar sığmıyor: boş olmayan satırlar 256. satırın ötesine itilecekti. Hiçbir şey "
          "yapıştırılmadı."}},
        {NamedMessage::PasteDoesNotFit,
         {"The copied cells do not fit here: choose a cell of the same kind (contact, link, coil or "
          "comment) with room for all of them. Nothing was pasted.",
          "Kopyalanan hücreler buraya sığmıyor: hepsine yer olan, aynı türden (kontak, bağlantı, çıkış "
          "veya açıklama) bir hücre seçin. Hiçbir şey yapıştırılmadı."}},
        {NamedMessage::ClipboardNotLadder,
         {"The clipboard holds no ladder lines that can be pasted. Nothing was pasted: ",
          "Panoda yapıştırılabilecek ladder satırları yok. Hiçbir şey yapıştırılmadı: "}},
        {NamedMessage::PrintingFailed, {"Printing failed: ", "Yazdırma başarısız: "}},
        {NamedMessage::StateInsertRefused,
         {"A new state can not be inserted at this line because at least one transition exits to the last "
          "state "
          "from another state. Since last line will be deleted after insertion a new line, you should remove "
          "all "
          "transitions to the last state before insertion.",
          "Bu satıra yeni bir durum eklenemiyor, çünkü son satırdaki duruma başka bir durumdan atlama var. "
          "Yeni bir "
          "satır eklemeden önce, son satırdaki duruma mevcut bütün atlamalar silinmeli..."}},
        {NamedMessage::StateDeleteRefused,
         {"This state can not be deleted because at least one transition exits to this state from another "
          "state. "
          "You should remove all transitions to this state before deleting this state.",
          "Bu durum silinemiyor, çünkü başka bir durumdan bu duruma atlama var. Bu durum silinmeden önce, bu "
          "duruma "
          "mevcut bütün atlamalar silinmeli..."}},
        {NamedMessage::ResetStateOutputs,
         {"1.Line is RESET State. All outputs are always forced to \"OFF\" at RESET State.",
          "1.satır RESET Durumudur. RESET durumunda bütün çıkışlar her zaman \"OFF\" tur."}},
        {NamedMessage::SlaveAddressRange,
         {"Valid range for slave address: 1..255", "Sunucu/\"Slave\" Adresi için tanımlı aralık: 1..255"}},
        {NamedMessage::ResponseDelayRange,
         {"Valid Range: 0..250 milliseconds.", "Tanımlı aralık: 0..250 milisaniye."}},
        {NamedMessage::MenuInsertNotAllowed,
         {"Insertion is not allowed at this line.", "Bu satıra ekleme yapılamaz."}},
        {NamedMessage::MenuInsertQuestion,
         {"32. line will be deleted to insert a new line. Do you want to continue?",
          "Yeni bir satır eklemek için 32. satır silinecek. Devam etmek istiyor musunuz?"}},
        {NamedMessage::MenuDeleteQuestion,
         {"Line will be deleted. Do you want to continue?", "Satır silinecek. Devam etmek istiyor musunuz?"}},
        {NamedMessage::ReservedLevel3Password,
         {"EEE0...EEEF range is reserved for system use at level 3. Select another password....",
          "EEE0...EEEF aralığı 3. seviyede sistem parametreleri menüleri için ayrılmıştır. Lütfen başka bir "
          "şifre "
          "girin...."}},
        {NamedMessage::ScreenDurationRange,
         {"Valid range: 1...240 seconds. Enter a new value...",
          "Tanımlı aralık: 1...240 saniye. Yeni bir değer girin..."}},
        {NamedMessage::FlashTimeRange,
         {"Valid range: 0.2 .. 2.0 seconds. Enter a new value...",
          "Tanımlı aralık: 0.2 .. 2.0 saniye. Yeni bir değer girin..."}},
        {NamedMessage::CalibrationFrequencyRange,
         BiText::same("Frekans Aralığı / Frequency Range: 3270000...3280000. Tekrar girin / Enter again...")},
        {NamedMessage::PasswordCharacters,
         {"Valid Characters; 0...9,A,B,C,D,E,F. Enter a new value...",
          "Tanımlı rakam/harfler; 0...9,A,B,C,D,E,F. Yeni bir değer girin..."}},
    };
    // At most one pass over a short list, stopping at the first match.
    for (const NamedText& t : texts) {
        if (t.name == name) {
            return t.text;
        }
    }
    // Only reached when the name is missing from the list.
    static const BiText unknown = BiText::same("?");
    return unknown;
}

// The number is looked up first, so an unknown number still shows a dialog, one reading "?". The
// answer is whatever showMessage returns.
bool ShowMessageByIndex(UserDialogs& ui, int number, MessageKind kind, int buttonSet,
                        DefaultButton defaultButton) {
    // Kind, button set and default button are passed on unchanged.
    return ui.showMessage({Message(number), kind, buttonSet, defaultButton});
}

// The same as ShowMessageByIndex, but with a text the caller already has, such as one built from
// message pieces.
bool ShowMessageBox(UserDialogs& ui, const BiText& text, MessageKind kind, int buttonSet,
                    DefaultButton defaultButton) {
    return ui.showMessage({text, kind, buttonSet, defaultButton});
}

// Each of the three kinds has its own title. Any other value, for example one cast from an
// integer, falls out of the switch and gets "?".
BiText messageKindTitle(MessageKind kind) {
    switch (kind) {
    case MessageKind::Warning:
        return {"Warning", "Uyarı"};
    case MessageKind::Error:
        return {"Error", "Hata"};
    case MessageKind::Information:
        return {"Information", "Bilgi"};
    }
    // Reached only for a value outside the three kinds.
    return BiText::same("?");
}

// Maps a single button constant to its caption. An integer that is not exactly one of the four
// constants gets "?".
BiText buttonCaption(int button) {
    switch (button) {
    case buttons::OK:
        return {"OK", "Tamam"};
    case buttons::Yes:
        return {"Yes", "Evet"};
    case buttons::No:
        return {"No", "Hayır"};
    case buttons::Cancel:
        return {"Cancel", "İptal"};
    // Covers every other integer, including a combined button-set value.
    default:
        return BiText::same("?");
    }
}

} // namespace ladder
