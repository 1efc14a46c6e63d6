// A surface that text is printed on line by line, the way the list viewers, the eight-column
// window and the printer lay out their pages: a current position in twips (1440 to the inch),
// a colour of the 16-colour palette, and print with or without ending the line. The surface
// keeps every run it printed, so a window can repaint itself and a test can read them back.
#pragma once

#include <QColor>
#include <QString>

#include <vector>

namespace rt {

// Colours 0..15 of the classic 16-colour palette (1 dark blue, 4 dark red, 9 light blue,
// 12 light red, 15 white).
QColor paletteColor(int index);

struct TextRun {
    double x = 0; // twips from the left edge
    double y = 0; // twips from the top edge of the page
    int color = 0;
    QString text;
    int page = 0; // 0 on a window; the sheet number on a printer
};

class TextSurface {
public:
    virtual ~TextSurface() = default;

    double CurrentX = 0;
    double CurrentY = 0;

    // Clears the surface and takes the position back to the top left.
    void Cls();
    void setForeColor(int paletteIndex) { color_ = paletteIndex; }
    // Prints at the current position. Without endLine the position moves to the end of the text;
    // with it, to the left edge of the next text row. A row that would run off the bottom of a
    // page starts a new page first.
    void Print(const QString& text, bool endLine = true);
    double textWidth(const QString& text) const { return measure(text); }
    double rowHeight() const { return lineHeight(); }

    const std::vector<TextRun>& runs() const { return runs_; }
    int page() const { return page_; }

protected:
    virtual double measure(const QString& text) const = 0;
    virtual double lineHeight() const = 0;
    // Height of a page in twips; a window has no pages.
    virtual double pageHeight() const { return 0; }
    virtual void cleared() {}
    virtual void printed(const TextRun&) {}
    // Moves to a fresh page; false when the device refused.
    virtual bool pageBreak() { return true; }
    bool failed_ = false;

private:
    std::vector<TextRun> runs_;
    int color_ = 0;
    int page_ = 0;
};

} // namespace rt
