#pragma once
// The control ids of the fit's dialog templates (resources/dialogs/
// INITIALVALUES.dlg, ITERATIONS.dlg, FITRESULTS.dlg and FITINFO.dlg). The row
// of parameter k holds the first id of its column plus k.

namespace tessel::fit_controls {

// The parameter rows of the initial values, the iterations window and the results.
constexpr int kParameterFrame = 100;  // shrinks with the unused rows
constexpr int kFixedBox = 2000;
constexpr int kParameterName = 2100;

// INITIALVALUES
constexpr int kInitialValueField = 1000;
constexpr int kPrecisionLabel = 104;
constexpr int kEstimateButton = 105;
constexpr int kPrecisionField = 10000;

// ITERATIONS
constexpr int kIterationValue = 10000;
constexpr int kIterationChiSquare = 20010;
constexpr int kIterationCount = 20011;

// FITRESULTS
constexpr int kResultField = 1000;  // value and standard deviation
constexpr int kResultChiSquare = 1010;
constexpr int kResultPrecision = 1011;
constexpr int kResultIterations = 2010;
constexpr int kWeightedNote = 105;
constexpr int kPrintButton = 206;
constexpr int kSaveButton = 212;

// FITINFO
constexpr int kModelName = 1000;
constexpr int kModelEquation = 1001;
constexpr int kStepSize = 1002;
constexpr int kResolution = 1003;

}  // namespace tessel::fit_controls
