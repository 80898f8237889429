-- A timed burst, for particle scripts that read this one with dofile: its particles are made
-- at a steady rate for the first part of its time and run their course until it is done.
--
-- TimedBurst{ textures, particles, rate, spawn_ms, done_ms, spawn, animate } sets the
-- script's Init and Update: `textures` lists { name, blend mode } pairs, the first the
-- particles' picture and the others further frames; `particles` is the system's size; `rate`
-- particles a second are made until `spawn_ms` has passed, each batch after `spawn()` sets
-- their initial values; `animate()` runs the operators every frame; the effect is done once
-- `done_ms` has passed.
function TimedBurst(burst)
  function Init()
    for i, texture in ipairs(burst.textures) do
      if i == 1 then
        SetTexture(texture[1])
      else
        SetTexture(texture[1], true)
      end
    end
    for i, texture in ipairs(burst.textures) do
      SetBlendMode(texture[2], i - 1)
    end
    SetNumParticles(burst.particles)
  end

  local generator = NewParticleGenerator()
  local stopSpawning = NewTimeout(burst.spawn_ms)
  local finish = NewTimeout(burst.done_ms)
  function Update(ms)
    if finish(ms) then
      SetDone()
    end
    local n = generator(burst.rate, ms)
    if not stopSpawning(ms) then
      burst.spawn()
      CreateParticles(n)
    end
    burst.animate()
  end
end
