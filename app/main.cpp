// VELOKRAN 2005 Kelvorenta: a desktop aid for playing the 6/49 numeric lotto. The program keeps
// its files in the directory it is started in.
#include "core/Main.h"
#include "main_window/BallArt.h"
#include "main_window/frmLoto.h"
#include "runtime/Application.h"
#include "runtime/Messages.h"
#include "runtime/QtForms.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <filesystem>

int main(int argc, char** argv) {
    rt::Application app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("VELOKRAN 2005"));
    QApplication::setWindowIcon(main_window::programIcon());
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    QTranslator qtTurkish;
    if (qtTurkish.load(QLocale(QLocale::Turkish), QStringLiteral("qtbase"), QStringLiteral("_"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTurkish);

    std::error_code here;
    rt::QtForms forms(std::filesystem::current_path(here));
    app.onHandlerFailure = [&forms](QObject*) {
        forms.msgBox(nullptr, QStringLiteral("Beklenmeyen bir hata oluştu; işlem yapılamadı."),
                     rt::Buttons::Ok, rt::Icon::Exclamation, rt::kErrorTitle);
    };
    core::Main state;
    main_window::frmLoto window(state, forms);
    forms.windows().present(&window);
    return QApplication::exec();
}
