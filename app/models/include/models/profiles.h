#pragma once
// Every model profile class. A firmware-step or later-model class derives from the model it
// follows; its constructor runs the parent's first and changes only what differs.
#include "models/camera_dependent.h"

// A named model without a profile of its own.
class CKVCameraDependentCommon : public CKVCameraDependent {
 public:
  CKVCameraDependentCommon();
  void SetCameraSupportFunctionDefault() override {}
};

// The Sablo line.
class CKVCameraDependentSablo : public CKVCameraDependent {
 public:
  CKVCameraDependentSablo();
  void SetCameraSupportFunctionDefault() override {}
};
class CKVCameraDependentSablov3 : public CKVCameraDependentSablo {
 public:
  CKVCameraDependentSablov3();
};
class CKVCameraDependentSablov31 : public CKVCameraDependentSablov3 {
 public:
  CKVCameraDependentSablov31();
};
class CKVCameraDependentSablov4 : public CKVCameraDependentSablov31 {
 public:
  CKVCameraDependentSablov4();
};
class CKVCameraDependentUlmar : public CKVCameraDependentSablov31 {
 public:
  CKVCameraDependentUlmar() = default;
  void SetCameraSupportFunctionDefault() override {}
};
class CKVCameraDependentUlmarv2 : public CKVCameraDependentUlmar {
 public:
  CKVCameraDependentUlmarv2();
};
class CKVCameraDependentTarvi : public CKVCameraDependentSablov31 {
 public:
  CKVCameraDependentTarvi();
  void SetCameraSupportFunctionDefault() override {}
};
class CKVCameraDependentTarviv2 : public CKVCameraDependentTarvi {
 public:
  CKVCameraDependentTarviv2();
};
class CKVCameraDependentVesko : public CKVCameraDependentTarviv2 {
 public:
  CKVCameraDependentVesko();
  void SetCameraSupportFunctionDefault() override {}
};
class CKVCameraDependentTarviv4 : public CKVCameraDependentVesko {
 public:
  CKVCameraDependentTarviv4();
};
class CKVCameraDependentWenda : public CKVCameraDependentVesko {
 public:
  CKVCameraDependentWenda();
  void SetCameraSupportFunctionDefault() override {}
};
class CKVCameraDependentYarro : public CKVCameraDependentWenda {
 public:
  CKVCameraDependentYarro();
  void SetCameraSupportFunctionDefault() override;
};
class CKVCameraDependentZelko : public CKVCameraDependentYarro {
 public:
  CKVCameraDependentZelko();
  void SetCameraSupportFunctionDefault() override;
};

// The second lineage.
class CKVCameraDependentBelko : public CKVCameraDependent {
 public:
  CKVCameraDependentBelko();
  void SetCameraSupportFunctionDefault() override {}
  long GetAFSettingsDefaultAngle() override { return 0; }
};
class CKVCameraDependentBelkov2 : public CKVCameraDependentBelko {
 public:
  CKVCameraDependentBelkov2();
};
class CKVCameraDependentBelkov4 : public CKVCameraDependentBelkov2 {
 public:
  CKVCameraDependentBelkov4();
};
class CKVCameraDependentBelkov5 : public CKVCameraDependentBelkov4 {  // no factory row reaches it
 public:
  CKVCameraDependentBelkov5();
};
class CKVCameraDependentKelvo : public CKVCameraDependentBelkov2 {
 public:
  CKVCameraDependentKelvo();
  void SetCameraSupportFunctionDefault() override {}
};
class CKVCameraDependentKelvov5 : public CKVCameraDependentKelvo {
 public:
  CKVCameraDependentKelvov5();
};
class CKVCameraDependentKelvov6 : public CKVCameraDependentKelvov5 {  // no factory row reaches it
 public:
  CKVCameraDependentKelvov6();
};
class CKVCameraDependentGellin : public CKVCameraDependentBelkov2 {
 public:
  CKVCameraDependentGellin();
  void SetCameraSupportFunctionDefault() override {}
};
class CKVCameraDependentGellinv2 : public CKVCameraDependentGellin {  // no factory row reaches it
 public:
  CKVCameraDependentGellinv2();
};
class CKVCameraDependentCorra : public CKVCameraDependentGellin {
 public:
  CKVCameraDependentCorra();
  void SetCameraSupportFunctionDefault() override {}
};
class CKVCameraDependentCorrav4 : public CKVCameraDependentCorra {
 public:
  CKVCameraDependentCorrav4();
};
class CKVCameraDependentLunda : public CKVCameraDependentCorra {
 public:
  CKVCameraDependentLunda();
  void SetCameraSupportFunctionDefault() override {}
};
class CKVCameraDependentDusko : public CKVCameraDependentLunda {
 public:
  CKVCameraDependentDusko();
  void SetCameraSupportFunctionDefault() override {}
};
class CKVCameraDependentMorav : public CKVCameraDependentDusko {
 public:
  CKVCameraDependentMorav();
  void SetCameraSupportFunctionDefault() override {}
};
class CKVCameraDependentIsken : public CKVCameraDependentMorav {
 public:
  CKVCameraDependentIsken();
  void SetCameraSupportFunctionDefault() override;
};
class CKVCameraDependentHarko : public CKVCameraDependentIsken {
 public:
  CKVCameraDependentHarko();
  void SetCameraSupportFunctionDefault() override;
};
class CKVCameraDependentJorva : public CKVCameraDependentHarko {
 public:
  CKVCameraDependentJorva();
};
class CKVCameraDependentElvar : public CKVCameraDependentJorva {
 public:
  CKVCameraDependentElvar();
};

// The Arven line, outside both trees.
class CKVCameraDependentArven : public CKVCameraDependent {
 public:
  CKVCameraDependentArven();
  void SetCameraSupportFunctionDefault() override {}
};
class CKVCameraDependentArvenv52 : public CKVCameraDependentArven {
 public:
  CKVCameraDependentArvenv52();
};
