#pragma once

class QPlainTextEdit;

// Paints each row of the pane inside its own line box: marks stacked above or below a letter
// are cut off at the row's edge instead of covering the rows of other messages.
void ClipPaintingToRows(QPlainTextEdit *pane);
