// Built only by the CoreLayerRefusesOutput test, which expects the build to fail: a file of
// an engineering core (compiled with KTZ_PURE_CORE) that includes the report output.
#include "common/report_output.h"
