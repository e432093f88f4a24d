// SPDX-License-Identifier: MIT
#include "transformer/shell/help_window.h"

#include <QTextBrowser>
#include <QVBoxLayout>

namespace tesserant::shell {

namespace {

const char* const kMainFormHelp = R"(<h2>Tesserant</h2>
<p>Tesserant moves coordinates between the older Australian datums (AGD66, AGD84) and GDA94
with an NTv2 grid shift file.</p>
<h3>Choosing a grid file</h3>
<p>At the first start there is no grid file: answer <b>Yes</b> to the question and choose a
<i>.gsb</i> (NTv2 binary) or <i>.asc</i> (NTv2 ASCII) file, or use <b>File &gt; Import Grid
File</b> later. When you close the program it offers to make the grid in use the default.</p>
<h3>One point</h3>
<p>Type the point in the <b>Input</b> group. Latitudes are south: a positive latitude is made
negative for you. Press <b>GDA</b> (Ctrl+G) to go from AGD to GDA94, or <b>AGD</b> (Ctrl+A) to go
back. The <b>Output</b> group shows the result with its accuracy in metres
(*** when the grid gives none) and the two datums. Each point goes into
<b>Previous Points</b>; picking one there brings it back.</p>
<p><b>Options &gt; Coordinate Display</b> chooses how points are typed and shown: map grid
(easting, northing, zone), degrees-minutes-seconds or decimal degrees.</p>
<h3>Point files</h3>
<p><b>File &gt; Input..</b> chooses a DAT or CSV point file, the output file and the coordinate
types. The next GDA or AGD command transforms the whole file; the counts are shown at the end and
every failed line is in the log (<b>File &gt; View &gt; Log File</b>).</p>
<h3>Output files</h3>
<p>Every point typed on the form is written to the default output file
(<b>File &gt; View &gt; Default Output</b>). <b>File &gt; Output..</b> chooses a results file of
your own, with point names typed or numbered automatically.</p>)";

}  // namespace

HelpWindow::HelpWindow(QWidget* parent) : QDialog(parent) {
    setObjectName("help");
    setWindowTitle("Tesserant Help");
    browser_ = new QTextBrowser(this);
    browser_->setOpenLinks(false);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(browser_);
    resize(520, 440);
}

void HelpWindow::showTopic(int topic) {
    topic_ = topic;
    // Topic 101 is the main form; it is the one topic the program asks for.
    browser_->setHtml(kMainFormHelp);
    show();
    raise();
    activateWindow();
}

QString HelpWindow::text() const {
    return browser_->toPlainText();
}

}  // namespace tesserant::shell
