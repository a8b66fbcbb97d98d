/*
 * Computes a rigid design as a chain of steps over a private working record. Each result needed
 * later is written back to that record before the next step runs: the design k, then the stiffness
 * ratio, then the converted traffic, then the slab thickness that the pavement rows or overlays
 * start from. The caller's inputs and aircraft list stay unchanged, and the results are gathered
 * in the returned RigidDesign.
 */
#include "rigid/design.h"

#include <cstddef>

#include "common/frost_penetration.h"

namespace ktz::rigid {

namespace {

/// The working record the engineering steps read: the inputs in the places the steps
/// take them from.
RigidDesignState working_state(const RigidInputs& in, const AircraftList& aircraft) {
  // The frost depth, degree days and density are not copied, since design() takes them straight
  // from the inputs.
  RigidDesignState w;
  w.aircraft = aircraft;
  AircraftTraffic& t = w.traffic;
  const int n = static_cast<int>(in.mix.size());
  t.mix_count = n < kMaxMixEntries ? n : kMaxMixEntries;
  for (int i = 1; i <= t.mix_count; ++i) {
    // The mix vector counts from 0 and the working tables from 1, so mix[0] becomes entry 1.
    const MixInput& e = in.mix[static_cast<std::size_t>(i - 1)];
    t.mix_aircraft(i) = e.aircraft;
    t.annual_departures(i) = e.annual_departures;
    w.loads.design_load(i) = e.design_load;
  }
  DesignParameters& p = w.params;
  // The casts pass on the enumerators' numeric values, so renumbering an enum changes the codes
  // the steps receive.
  p.design_option = static_cast<int>(in.design_option);
  p.pavement_type = static_cast<int>(in.pavement_type);
  p.frost_code = in.frost_code;
  p.subgrade_k = in.subgrade_k;
  p.nonfrost_base_thickness = in.nonfrost_base_thickness;
  p.granular_base_thickness = in.granular_base_thickness;
  p.granular_base_type = static_cast<int>(in.granular_base_type);
  p.stabilized_base_thickness = in.stabilized_base_thickness;
  p.concrete_strength = in.concrete_strength;
  p.steel_working_stress = in.steel_working_stress;
  p.elastic_modulus = in.elastic_modulus;
  p.poisson_ratio = in.poisson_ratio;
  p.base_slab_thickness = in.base_slab_thickness;
  p.existing_slab_strength = in.existing_slab_strength;
  p.rigid_condition_index = in.rigid_condition_index;
  p.flexible_condition_index = in.flexible_condition_index;
  w.run.steel_area_input = in.steel_area;
  w.run.slab_length_input = in.slab_length;
  return w;
}

}  // namespace

std::string_view design_type_text(DesignOption option) {
  return option == DesignOption::kOptional ? "OPTIONAL" : "STANDARD";
}

RigidDesign design(const RigidInputs& inputs, const AircraftList& aircraft) {
  RigidDesign d;
  d.pavement_type = inputs.pavement_type;
  // Stays in force when frost is not considered or the lookup finds nothing.
  d.frost_penetration = inputs.frost_penetration;
  if (inputs.frost_considered) {
    const common::FrostLookup lookup =
        common::lookup_frost_penetration(inputs.degree_days, inputs.dry_density);
    d.frost_lookup_failed = !lookup.found();
    if (lookup.found()) d.frost_penetration = lookup.depth;
  }

  RigidDesignState w = working_state(inputs, aircraft);
  DesignParameters& p = w.params;
  p.design_k = p.subgrade_k;
  d.modulus = k_on_top_of_bases(p);
  p.design_k = d.modulus.k;
  // Must follow the update of design_k: taken earlier, the ratio would belong to the bare subgrade
  // instead of the top of the bases.
  d.stiffness_ratio = stiffness_ratio(p.elastic_modulus, p.poisson_ratio, p.design_k);
  p.stiffness_ratio = d.stiffness_ratio;

  d.traffic = convert_traffic(w);
  // The overlay steps read the controlling aircraft and its load from the working record.
  AircraftTraffic& t = w.traffic;
  t.controlling_entry = d.traffic.controlling_entry;
  t.controlling_aircraft = d.traffic.controlling_aircraft;
  t.equivalent_coverages = d.traffic.equivalent_coverages;
  for (int i = 1; i <= t.mix_count; ++i) {
    t.coverages(i) = d.traffic.coverages(i);
    t.converted_coverages(i) = d.traffic.converted_coverages(i);
    t.mix_design_load(i) = d.traffic.mix_design_load(i);
  }

  // The load is looked up by mix entry but the aircraft is passed by its own number; the two
  // differ when, say, entry 2 of the mix is aircraft 7.
  d.design_solution =
      solve_slab_thickness(w, t.equivalent_coverages, p.concrete_strength, t.controlling_aircraft,
                           t.mix_design_load(t.controlling_entry));
  d.design_thickness = d.design_solution.thickness;
  d.design_departures = design_departures(d.traffic, aircraft);
  // Just one of new_pavement and overlays is filled; the other keeps its initial value, so readers
  // must check pavement_type first.
  if (inputs.pavement_type == PavementType::kNew) {
    d.new_pavement = new_pavement_rows(d.design_thickness, inputs.steel_area, inputs.slab_length,
                                       inputs.steel_working_stress);
  } else {
    d.overlays = design_overlays(w, d.design_thickness, d.design_departures);
  }
  return d;
}

}  // namespace ktz::rigid
