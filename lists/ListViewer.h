// The shape both list viewers share: a column file shown 25 records a page on a text surface,
// paged by the arrows, Page Up, Page Down (Enter and Space too), End, Home and a click, and a
// table of function keys, each of which may beep before its command. Every key but Esc redraws
// the page from the file afterwards, unless the command kept the page as it is.
#pragma once

#include "core/ListPage.h"
#include "core/Main.h"
#include "runtime/Form.h"
#include "runtime/Forms.h"
#include "runtime/SurfaceWidget.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <vector>

namespace lists {

// The lines of a viewer's help box on its paging keys, each ending the line.
inline const QString kPagingHelp = QStringLiteral("HOME= İlk Sayfa\r"
                                                  "END= Son Sayfa\r"
                                                  "PAGEDOWN= Sonraki Sayfa\r"
                                                  "PAGEUP= Önceki Sayfa\r");

class ListViewer : public rt::Form {
    Q_OBJECT
public:
    ListViewer(core::Main& main, rt::Forms& forms);

    void Form_Click();
    bool Form_KeyDown(QKeyEvent* event) override;
    virtual void ShowPage() = 0;

    rt::SurfaceWidget* surface = nullptr;

    // The page shown by the last redraw, with the file's record count then.
    const core::PageView& view() const { return view_; }
    std::int64_t recordCount() const { return recordCount_; }
    std::int64_t topOffset() const { return top_; }
    // Where the next redraw starts the page; it brings an offset past the end back to the last
    // page.
    void setTopOffset(std::int64_t top) { top_ = top; }

protected:
    enum class Beep { No, First };
    struct KeyCommand {
        int key;
        Beep beep;
        std::function<void()> run; // empty for a key that only beeps
    };
    void setKeyCommands(std::initializer_list<KeyCommand> commands) { commands_ = commands; }
    // Called by a command that leaves the page unchanged, so no redraw follows it.
    void keepPage() { keepPage_ = true; }

    void setRecordCount(std::int64_t count) { recordCount_ = count; }
    // Lays out the page over the record count, captions the window " <name> - Sayfa n  [ F10=
    // Yardım ]" and draws the page from file, or only clears the surface without one.
    void drawPage(core::ColumnFile* file, const QString& name);

    core::Main& main_;

private:
    std::vector<KeyCommand> commands_;
    std::int64_t recordCount_ = 0;
    std::int64_t top_ = 0;
    core::PageView view_;
    bool keepPage_ = false;
};

} // namespace lists
