#include "model/messages.h"

#include <array>
#include <utility>

namespace ladder {
namespace {

struct NumberedText {
    int number;
    BiText text;
};

// The numbered messages the program uses, English then Turkish.
const std::array<std::optional<BiText>, kMessageCount>& table() {
    static const std::array<std::optional<BiText>, kMessageCount> messages = [] {
        const NumberedText entries[] = {
            {2, {"Missing Link...", "Eksik bağlantı..."}},
            {4, {"No upper connection. Wrong Link...", "Üst bağlantı olmamalı. Hatalı bağlantı..."}},
            {5, {"No lower connection. Wrong Link...", "Alt bağlantı olmamalı. Hatalı bağlantı..."}},
            {35,
             {", can not be used more then once as an output coil. Refer to user manual for output coil "
              "usage "
              "rules.",
              ", çıkış kontağı olarak birden fazla defa kullanılamaz. Çıkış kontağının kullanım kuralları "
              "için "
              "kullanım kılavuzuna bakınız."}},
            {24, {"Done", "Tamam"}},
            {28, {"Discrete Output Notes", "Sayısal Çıkış Notları"}},
            {29, {"Discrete Input Settings", "Sayısal Giriş Ayarları"}},
            {30, {"Auxiliary Relay Settings", "Yardımcı Röle Ayarları"}},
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
            {68,
             {"Valid filter time interval is: 0.00 - 2.50 seconds. Please enter a new value...",
              "Tanımlı filtre süresi aralığı: 0.00 - 2.50 saniyedir. Lütfen yeni bir değer girin..."}},
            {146, {"Front Panel F Keys", "Ön Panel F Tuşları"}},
            {165, {"System Settings", "Sistem Ayarları"}},
            {169, {"Timer Tick Notes", "Zaman Tiki Notları"}},
            {196, BiText::same(" dosyası bulunamadı... / file does not exist...")},
            {197, BiText::same(
                      " dosyası \"salt okunur\". Editör \"salt okunur\" dosyayı açamaz... / File is \"read "
                      "only\". You can not open a \"read only\" file with this editor...")},
            {244,
             {"Can not save as Ver 2.2. The following Contact(s)/Coil(s) or feature(s) used in Ladder "
              "Diagram are "
              "not defined in Ver 2.2: ",
              "Dosya Ver 2.2 olarak saklanamaz. Ladder diagramda kullanılmış olan şu Kontak(lar)/Çıkış(lar) "
              "veya "
              "özellik(ler) Ver 2.2'de tanımlı değil; "}},
            {254,
             {"Older version work file has been converted to current version...",
              "Eski sürüm çalışma dosyası kullanmakta olduğunuz sürüme uygun olarak güncellendi..."}},
            {206,
             {"Configuration Flags Power On Values",
              "Konfigürasyon Kontakları Enerjilenme Sonrası Değerleri"}},
            {235, {" RTC-Day Light Saving ", " RTC-Yaz/Kış Saati Uygulaması "}},
            {236, {" RTC-Time Zone ", " RTC-Zaman Dilimi "}},
            {237, {"GMT +0; London", "GMT +0; Londra"}},
            {238, {"GMT +1; Paris", "GMT +1; Paris"}},
            {239, {"GMT +2; Istanbul", "GMT +2; İstanbul"}},
            {240, {"Manual", "Yok"}},
            {241, {"Automatic (European)", "Otomatik Ayar (Avrupa uyumlu)"}},
            {245, {"GMT +3; Baghdad", "GMT +3; Bağdat"}},
            {246, {"GMT +4; Baku", "GMT +4; Bakü"}},
            {257, {", and ", ", ve "}},
        };
        std::array<std::optional<BiText>, kMessageCount> t;
        for (const NumberedText& e : entries) {
            t[static_cast<std::size_t>(e.number)] = e.text;
        }
        return t;
    }();
    return messages;
}

} // namespace

bool hasMessage(int number) {
    return number >= 0 && number < kMessageCount && table()[static_cast<std::size_t>(number)].has_value();
}

const BiText& Message(int number) {
    static const BiText unknown = BiText::same("?");
    return hasMessage(number) ? *table()[static_cast<std::size_t>(number)] : unknown;
}

const BiText& Message(NamedMessage name) {
    static const BiText unsavedNew{
        "There exists unsaved data and all unsaved data will be lost. Would you like to start a new work?",
        "Saklanmamış bilgiler var ve saklanmamış bilgiler kaybolacak. Yeni bir çalışma başlatmak istiyor "
        "musunuz?"};
    static const BiText unsavedExit{
        "There exists unsaved data and all unsaved data will be lost. Do you want to exit application?",
        "Saklanmamış bilgiler var ve saklanmamış bilgiler kaybolacak. Uygulamayı kapatmak istiyor musunuz?"};
    static const BiText reviewWarnings{"Would you like to review \"Warnings\" before download?",
                                       "Veri aktarımından önce \"Uyarılar\"ı incelemek ister misiniz?"};
    switch (name) {
    case NamedMessage::UnsavedDataNewWork:
        return unsavedNew;
    case NamedMessage::UnsavedDataExit:
        return unsavedExit;
    case NamedMessage::ReviewWarningsBeforeDownload:
        return reviewWarnings;
    }
    return unsavedExit;
}

bool ShowMessageByIndex(UserDialogs& ui, int number, MessageKind kind, int buttonSet,
                        DefaultButton defaultButton) {
    return ui.showMessage({Message(number), kind, buttonSet, defaultButton});
}

bool ShowMessageBox(UserDialogs& ui, const BiText& text, MessageKind kind, int buttonSet,
                    DefaultButton defaultButton) {
    return ui.showMessage({text, kind, buttonSet, defaultButton});
}

BiText messageKindTitle(MessageKind kind) {
    switch (kind) {
    case MessageKind::Warning:
        return {"Warning", "Uyarı"};
    case MessageKind::Error:
        return {"Error", "Hata"};
    case MessageKind::Information:
        return {"Information", "Bilgi"};
    }
    return BiText::same("?");
}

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
    default:
        return BiText::same("?");
    }
}

} // namespace ladder
