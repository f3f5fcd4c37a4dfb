// What the printout asks of the platform's printer: target selection, document and page, fonts,
// page size and the selection dialog.
#pragma once

#include <string>

#include "Surface.h"

namespace rg {

// A printer font by family name, size in points and weight.
struct PrintFont {
    std::string name;
    int points = 0;
    bool bold = false;
    friend bool operator==(const PrintFont&, const PrintFont&) = default;
};

// The printer as seen by the printout. The operations that can fail return
// false; the printout then stops and reports it.
class Printer {
  public:
    virtual ~Printer() = default;

    // Makes the printer the target of the drawing operations; false when no
    // printer can be used (none installed, nowhere to print to).
    virtual bool SelectPrinter() = 0;
    // The printer selection dialog, in which the player may pick another
    // printer or printing into a file. Returns false when the player
    // cancelled it, which changes nothing.
    virtual bool ShowPrinterDialog() = 0;
    // Makes the main window the drawing target again; also ends a document
    // left open by a failure, so the printer is released in every case.
    virtual void SelectMainWindow() = 0;

    virtual bool StartDocument(const std::string& name) = 0;
    virtual bool StartPage() = 0;
    virtual bool EndPage() = 0;
    // Sends the document to the printer.
    virtual bool EndDocument() = 0;

    // The printable area in device pixels (valid once the document started).
    virtual int PageWidth() = 0;
    virtual int PageHeight() = 0;

    // Makes the font current for the texts that follow on the page.
    virtual void SetFont(const PrintFont& font) = 0;

    // The drawing surface of the current page; only between StartDocument
    // and EndDocument. Its coordinates are device pixels of the printable
    // area.
    virtual Surface& Page() = 0;
};

} // namespace rg
