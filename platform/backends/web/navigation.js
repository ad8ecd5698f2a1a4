// The navigation library's WebAssembly build, driven for the game's navigation backend
// (navigation.cpp calls these through Module.mfNav). The library's instance is `Module.recast`,
// made by the page before the game starts, or `globalThis.mfRecast` under node.
Module.mfNav = (() => {
  const R = () => Module.recast || globalThis.mfRecast;
  let state = null;  // {mesh, query, crowd, filter} while a mesh exists
  const heapF32 = (ptr, n) => HEAPF32.subarray(ptr >> 2, (ptr >> 2) + n);
  const heapI32 = (ptr, n) => HEAP32.subarray(ptr >> 2, (ptr >> 2) + n);
  const log = (level, text) => Module.ccall('mf_web_navigation_log', null, ['number', 'string'], [level, text]);

  function floatArray(values) {
    const a = new (R().FloatArray)();
    a.copy(Array.from(values), values.length);
    return a;
  }
  function intArray(values) {
    const a = new (R().IntArray)();
    a.copy(Array.from(values), values.length);
    return a;
  }

  function drop() {
    if (!state) return;
    const r = R();
    const detour = new r.Detour();
    detour.freeCrowd(state.crowd);
    r.destroy(detour);
    state.query.destroy();
    state.mesh.destroy();
    state = null;
  }

  // settings: cs, ch, radius, height, climb, slope, hasReference, referenceHeight, maxAgents, maxRadius,
  // then 3 x (divisions, rings, depth) avoidance presets. Blockers: per blocker corner count, y min,
  // y max, then x y z per corner.
  function bake(vptr, nverts, tptr, ntris, bptr, nblockerFloats, sptr) {
    drop();
    const r = R();
    const s = heapF32(sptr, 19).slice();
    const cs = s[0], ch = s[1], radius = s[2], height = s[3], climb = s[4], slope = s[5];
    const hasRef = s[6], refHeight = s[7], maxAgents = s[8], maxRadius = s[9];
    const verts = heapF32(vptr, nverts * 3).slice();
    const tris = heapI32(tptr, ntris * 3).slice();
    const blockers = heapF32(bptr, nblockerFloats).slice();
    const recast = new r.Recast();
    // The library's warnings and errors go to the debug log.
    const impl = new r.RecastBuildContextJsImpl();
    impl.log = (category, msg, len) => {
      if (category === r.RC_LOG_PROGRESS) return;
      const text = r.UTF8ToString ? r.UTF8ToString(msg, len) : '(no text)';
      log(category === r.RC_LOG_ERROR ? 2 : 1, 'navigation: ' + text);
    };
    impl.resetLog = () => {};
    impl.resetTimers = () => {};
    impl.startTimer = () => {};
    impl.stopTimer = () => {};
    impl.getAccumulatedTime = () => -1;
    const ctx = new r.RecastBuildContext(impl);
    ctx.enableTimer(false);
    const fv = floatArray(verts), it = intArray(tris);
    const areas = new r.UnsignedCharArray();
    areas.resize(ntris);
    const cfg = new r.rcConfig();
    const made = [];  // library objects to free, with their free function
    const fail = (what) => { log(2, 'navigation: nav-mesh bake failed at ' + what); return 0; };
    try {
      cfg.set_cs(cs); cfg.set_ch(ch); cfg.set_walkableSlopeAngle(slope);
      const walkableHeight = Math.ceil(height / ch), walkableClimb = Math.floor(climb / ch);
      const walkableRadius = Math.ceil(radius / cs);
      cfg.set_walkableHeight(walkableHeight); cfg.set_walkableClimb(walkableClimb);
      cfg.set_walkableRadius(walkableRadius);
      cfg.set_maxEdgeLen(Math.trunc(12 / cs)); cfg.set_maxSimplificationError(1.3);
      cfg.set_minRegionArea(64); cfg.set_mergeRegionArea(400); cfg.set_maxVertsPerPoly(6);
      cfg.set_detailSampleDist(6 * cs); cfg.set_detailSampleMaxError(ch);
      const bounds = recast.calcBounds(fv, nverts);
      const bmin = [bounds.get_bmin(0), bounds.get_bmin(1), bounds.get_bmin(2)];
      const bmax = [bounds.get_bmax(0), bounds.get_bmax(1), bounds.get_bmax(2)];
      if (hasRef) {
        // A flat surface is voxelised to the top of its cell: put the main surface just under a
        // cell boundary so the mesh lies on it.
        const above = refHeight - bmin[1];
        bmin[1] = refHeight - (Math.ceil(above / ch) + 0.98) * ch;
      }
      bmax[1] += height;
      for (let i = 0; i < 3; ++i) { cfg.set_bmin(i, bmin[i]); cfg.set_bmax(i, bmax[i]); }
      const grid = recast.calcGridSize(bmin, bmax, cs);
      const width = grid.get_width(), depth = grid.get_height();
      cfg.set_width(width); cfg.set_height(depth);

      const solid = recast.allocHeightfield(); made.push(() => recast.freeHeightfield(solid));
      if (!recast.createHeightfield(ctx, solid, width, depth, bmin, bmax, cs, ch)) return fail('heightfield');
      recast.markWalkableTriangles(ctx, slope, fv, nverts, it, ntris, areas);
      if (!recast.rasterizeTriangles(ctx, fv, nverts, it, areas, ntris, solid, walkableClimb))
        return fail('rasterisation');
      recast.filterLowHangingWalkableObstacles(ctx, walkableClimb, solid);
      recast.filterLedgeSpans(ctx, walkableHeight, walkableClimb, solid);
      recast.filterWalkableLowHeightSpans(ctx, walkableHeight, solid);
      const chf = recast.allocCompactHeightfield(); made.push(() => recast.freeCompactHeightfield(chf));
      if (!recast.buildCompactHeightfield(ctx, walkableHeight, walkableClimb, solid, chf))
        return fail('compact heightfield');
      // Blockers are cut before the erosion so that it grows them by the agent radius too.
      for (let i = 0; i < blockers.length;) {
        const n = blockers[i], ymin = blockers[i + 1], ymax = blockers[i + 2];
        const outline = floatArray(blockers.subarray(i + 3, i + 3 + 3 * n));
        recast.markConvexPolyArea(ctx, outline, n, ymin, ymax, 0, chf);
        outline.free(); r.destroy(outline);
        i += 3 + 3 * n;
      }
      if (!recast.erodeWalkableArea(ctx, walkableRadius, chf)) return fail('erosion');
      if (!recast.buildDistanceField(ctx, chf)) return fail('distance field');
      if (!recast.buildRegions(ctx, chf, 0, 64, 400)) return fail('regions');
      const cset = recast.allocContourSet(); made.push(() => recast.freeContourSet(cset));
      if (!recast.buildContours(ctx, chf, 1.3, Math.trunc(12 / cs), cset, r.RC_CONTOUR_TESS_WALL_EDGES))
        return fail('contours');
      const pmesh = recast.allocPolyMesh(); made.push(() => recast.freePolyMesh(pmesh));
      if (!recast.buildPolyMesh(ctx, cset, 6, pmesh)) return fail('polygons');
      const dmesh = recast.allocPolyMeshDetail(); made.push(() => recast.freePolyMeshDetail(dmesh));
      if (!recast.buildPolyMeshDetail(ctx, pmesh, chf, 6 * cs, ch, dmesh)) return fail('detail mesh');
      const npolys = pmesh.get_npolys();
      if (npolys === 0) {
        log(1, 'navigation: the walkable geometry leaves no room for an agent; no nav-mesh');
        return 0;
      }
      // The query filter only accepts polygons with this flag.
      for (let i = 0; i < npolys; ++i) pmesh.set_flags(i, 1);
      const params = new r.dtNavMeshCreateParams();
      const builder = new r.DetourNavMeshBuilder();
      builder.setPolyMeshCreateParams(params, pmesh);
      builder.setPolyMeshDetailCreateParams(params, dmesh);
      params.set_walkableHeight(height); params.set_walkableRadius(radius); params.set_walkableClimb(climb);
      params.set_cs(cs); params.set_ch(ch); params.set_buildBvTree(true);
      const created = builder.createNavMeshData(params);
      r.destroy(params); r.destroy(builder);
      if (!created.get_success()) return fail('tile data');
      const mesh = new r.NavMesh();
      if (!mesh.initSolo(created.get_navMeshData())) { mesh.destroy(); return fail('mesh init'); }
      const query = new r.NavMeshQuery();
      query.init(mesh, 2048);
      const detour = new r.Detour();
      const crowd = detour.allocCrowd();
      r.destroy(detour);
      if (!crowd.init(maxAgents, maxRadius, mesh.getNavMesh())) return fail('crowd');
      const base = crowd.getObstacleAvoidanceParams(0);
      for (let i = 0; i < 3; ++i) {
        const p = new r.dtObstacleAvoidanceParams();
        for (const f of ['weightDesVel', 'weightCurVel', 'weightSide', 'weightToi', 'horizTime', 'gridSize'])
          p['set_' + f](base['get_' + f]());
        p.set_velBias(0.5);
        p.set_adaptiveDivs(s[10 + 3 * i]); p.set_adaptiveRings(s[11 + 3 * i]); p.set_adaptiveDepth(s[12 + 3 * i]);
        crowd.setObstacleAvoidanceParams(i, p);
        r.destroy(p);
      }
      const filter = crowd.getEditableFilter(0);
      filter.setIncludeFlags(1);
      state = { mesh, query, crowd, filter, ref: new r.UnsignedIntRef(), point: new r.Vec3(), over: new r.BoolRef(),
                params: new r.dtCrowdAgentParams() };
      return npolys;
    } finally {
      for (const f of made.reverse()) f();
      fv.free(); it.free(); areas.free();
      r.destroy(fv); r.destroy(it); r.destroy(areas); r.destroy(cfg); r.destroy(ctx); r.destroy(impl); r.destroy(recast);
    }
  }

  // Writes the nearest mesh point to out[0..2]; returns the polygon (0: none that near).
  function snap(x, y, z, hx, hy, hz, outPtr) {
    if (!state) return 0;
    const status = state.query.findNearestPoly([x, y, z], [hx, hy, hz], state.filter, state.ref, state.point, state.over);
    const ref = state.ref.get_value();
    if ((status & 0x80000000) || !ref) return 0;  // failure bit
    const out = heapF32(outPtr, 3);
    out[0] = state.point.get_x(); out[1] = state.point.get_y(); out[2] = state.point.get_z();
    return ref;
  }

  // params: radius, height, accel, speed, collisionRange, optimiseRange, separation, flags, avoidance
  function readParams(ptr) {
    const v = heapF32(ptr, 9), p = state.params;
    p.set_radius(v[0]); p.set_height(v[1]); p.set_maxAcceleration(v[2]); p.set_maxSpeed(v[3]);
    p.set_collisionQueryRange(v[4]); p.set_pathOptimizationRange(v[5]); p.set_separationWeight(v[6]);
    p.set_updateFlags(v[7]); p.set_obstacleAvoidanceType(v[8]); p.set_queryFilterType(0);
    return p;
  }

  function addAgent(x, y, z, paramsPtr) {
    return state ? state.crowd.addAgent([x, y, z], readParams(paramsPtr)) : -1;
  }
  function removeAgent(i) { if (state) state.crowd.removeAgent(i); }
  function moveTo(i, ref, x, y, z) { return state ? (state.crowd.requestMoveTarget(i, ref, [x, y, z]) ? 1 : 0) : 0; }
  function stop(i) { if (state) state.crowd.resetMoveTarget(i); }

  // Per agent into out (kAgentFloats floats): x y z, vx vy vz, target state, target x y z, corner
  // count, whether the corners reach the path's end, distance along the corners, and that plus the
  // straight line from the last corner to the target when they do not.
  const kAgentFloats = 14;
  function read(indicesPtr, count, outPtr) {
    const idx = heapI32(indicesPtr, count), out = heapF32(outPtr, count * kAgentFloats);
    const END = R().DT_STRAIGHTPATH_END;
    for (let k = 0; k < count; ++k) {
      const a = state.crowd.getAgent(idx[k]), o = k * kAgentFloats;
      let px = a.get_npos(0), py = a.get_npos(1), pz = a.get_npos(2);
      out[o] = px; out[o + 1] = py; out[o + 2] = pz;
      out[o + 3] = a.get_vel(0); out[o + 4] = a.get_vel(1); out[o + 5] = a.get_vel(2);
      out[o + 6] = a.get_targetState();
      out[o + 7] = a.get_targetPos(0); out[o + 8] = a.get_targetPos(1); out[o + 9] = a.get_targetPos(2);
      const n = a.get_ncorners();
      out[o + 10] = n;
      out[o + 11] = n > 0 && (a.get_cornerFlags(n - 1) & END) ? 1 : 0;
      let along = 0;
      for (let c = 0; c < n; ++c) {
        const cx = a.get_cornerVerts(3 * c), cy = a.get_cornerVerts(3 * c + 1), cz = a.get_cornerVerts(3 * c + 2);
        along += Math.hypot(cx - px, cy - py, cz - pz);
        px = cx; py = cy; pz = cz;
      }
      out[o + 12] = along;
      if (!out[o + 11]) along += Math.hypot(out[o + 7] - px, out[o + 8] - py, out[o + 9] - pz);
      out[o + 13] = along;
    }
  }

  // changed: per agent whose parameters changed, its crowd slot and then its 9 parameters.
  function update(dt, changedPtr, nchanged, indicesPtr, count, outPtr) {
    if (!state) return;
    for (let k = 0; k < nchanged; ++k) {
      const at = changedPtr + k * 40;
      state.crowd.updateAgentParameters(HEAPF32[at >> 2], readParams(at + 4));
    }
    state.crowd.update(dt, null);
    read(indicesPtr, count, outPtr);
  }

  return { bake, drop, snap, addAgent, removeAgent, moveTo, stop, read, update, kAgentFloats };
})();
