#ifndef ZOGE_NUMERICS_INTERNAL_GAUSS_DATA_H
#define ZOGE_NUMERICS_INTERNAL_GAUSS_DATA_H

// Work record of one adaptive Gauss-Legendre integration, shared by every level of the
// recursion; it lives on the stack of NmFunc::quadra.
struct ZoGeGaussData {
    int depth;
    int maxDepth;
    int evaluations;
    int maxEvaluations;
    unsigned int pieces; // 2^depth reaches 2^31 at the deepest level
    double tol;
    double errorSum;
    double lastError;
    double failAt;
    double width;
    double correctionSum;
    double estimate;
    double lastCorrection;
    int failed;
};

#endif
