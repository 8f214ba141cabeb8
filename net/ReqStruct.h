#pragma once

// A direct request's kind and number, as the scripts chose them.
struct ReqStruct {
    int reqEnum = 0;
    int reqId = 0;
};
