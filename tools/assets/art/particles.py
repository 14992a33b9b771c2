"""Particle files in the common particle-designer plist format, and their textures."""
import base64
import gzip
import io
import os
import plistlib


from .draw import Image, LAYER, FLAT, soft_spot, rounded_star, sparkle, heart, fill, rgb

GL_ONE = 1
GL_SRC_ALPHA = 770
GL_ONE_MINUS_SRC_ALPHA = 771

# Extra textures the particle files name; they are not in the game's list of
# assets but sit beside the plists so `textureFileName` finds them.
EMBEDDED_TEXTURE_NAME = 'bl_heart.png'


def _tex_star(c):
    soft_spot(c, 0, 0, 16, 16, rgb('#FFFFFF'), stops=[(0, 0.9), (0.5, 0.35), (1, 0)])
    rounded_star(c, 0, 0, 13, 6)
    fill(c, (1, 1, 1))


def _tex_sparkle(c):
    soft_spot(c, 0, 0, 16, 16, rgb('#FFFFFF'), stops=[(0, 1.0), (0.25, 0.6), (1, 0)])
    sparkle(c, 0, 0, 15, 0.16)
    fill(c, (1, 1, 1))


def _tex_soft(c):
    soft_spot(c, 0, 0, 31, 31, rgb('#FFFFFF'), stops=[(0, 0.85), (0.5, 0.45), (1, 0)])


def _tex_drop(c):
    soft_spot(c, 0, 0, 7.5, 7.5, rgb('#FFFFFF'), stops=[(0, 1.0), (0.6, 0.8), (1, 0)])


def _tex_heart(c):
    heart(c, 0, 0, 14)
    fill(c, (1, 1, 1))


TEXTURES = {
    'fx_star.png': (32, 32, FLAT, _tex_star),
    'fx_sparkle.png': (32, 32, FLAT, _tex_sparkle),
    'fx_soft.png': (64, 64, LAYER, _tex_soft),
    'fx_drop.png': (16, 16, LAYER, _tex_drop),
    EMBEDDED_TEXTURE_NAME: (32, 32, FLAT, _tex_heart),
}


def _texture_png(name, scale=1):
    w, h, stretch, draw = TEXTURES[name]
    im = Image(w, h, None, stretch, scale)
    draw(im.ctx)
    buf = io.BytesIO()
    im.surface.flush()
    im.surface.write_to_png(buf)
    return buf.getvalue()


def write_textures(out, scale):
    """The particle textures at `scale` (the finer set has no particle files of its own)."""
    names = []
    for name in sorted(TEXTURES):
        if name != EMBEDDED_TEXTURE_NAME:
            with open(os.path.join(out, name), 'wb') as f:
                f.write(_texture_png(name, scale))
            names.append(name)
    return names


def embedded_pngs(scale):
    """{'file.plist#name.png': PNG bytes} of the pictures particle files carry, at `scale`."""
    return {'%s#%s' % (name, d['embed']): _texture_png(d['embed'], scale)
            for name, d in sorted(effects().items()) if d.get('embed')}


def _colour(prefix, rgba, var=(0, 0, 0, 0)):
    d = {}
    for k, v, dv in zip(('Red', 'Green', 'Blue', 'Alpha'), rgba, var):
        d[prefix + k] = float(v)
        d[prefix + 'Variance' + k] = float(dv)
    return d


def emitter(**kw):
    """A gravity-mode emitter with quiet defaults; keyword arguments override."""
    d = {
        'configName': '', 'maxParticles': 50, 'duration': 0.2, 'emissionRate': 0.0,
        'angle': 90.0, 'angleVariance': 0.0, 'speed': 100.0, 'speedVariance': 0.0,
        'gravityx': 0.0, 'gravityy': 0.0,
        'radialAcceleration': 0.0, 'radialAccelVariance': 0.0,
        'tangentialAcceleration': 0.0, 'tangentialAccelVariance': 0.0,
        'particleLifespan': 1.0, 'particleLifespanVariance': 0.0,
        'startParticleSize': 32.0, 'startParticleSizeVariance': 0.0,
        'finishParticleSize': 16.0, 'finishParticleSizeVariance': 0.0,
        'rotationStart': 0.0, 'rotationStartVariance': 0.0, 'rotationEnd': 0.0, 'rotationEndVariance': 0.0,
        'sourcePositionx': 0.0, 'sourcePositiony': 0.0,
        'sourcePositionVariancex': 0.0, 'sourcePositionVariancey': 0.0,
        'emitterType': 0, 'positionType': 0,
        'maxRadius': 0.0, 'maxRadiusVariance': 0.0, 'minRadius': 0.0, 'minRadiusVariance': 0.0,
        'rotatePerSecond': 0.0, 'rotatePerSecondVariance': 0.0,
        'blendFuncSource': GL_SRC_ALPHA, 'blendFuncDestination': GL_ONE,
        'textureFileName': 'fx_star.png',
    }
    d.update(_colour('startColor', (1, 1, 1, 1)))
    d.update(_colour('finishColor', (1, 1, 1, 0)))
    for k, v in kw.items():
        if k in ('start', 'finish'):
            d.update(_colour(k + 'Color', *v))
        else:
            d[k] = v
    for k in list(d):
        if isinstance(d[k], float) and d[k] == int(d[k]) and k in ('maxParticles', 'emitterType',
                                                                    'positionType', 'blendFuncSource',
                                                                    'blendFuncDestination'):
            d[k] = int(d[k])
    return d


def effects():
    """name -> emitter dict. One-shot effects end by themselves (finite duration)."""
    return {
        # a quick star burst where a finger taps
        'level_tap.plist': emitter(
            configName='level_tap', maxParticles=40, duration=0.12, emissionRate=330.0,
            angle=90.0, angleVariance=180.0, speed=220.0, speedVariance=80.0, gravityy=-260.0,
            particleLifespan=0.55, particleLifespanVariance=0.2,
            startParticleSize=38.0, startParticleSizeVariance=10.0, finishParticleSize=8.0,
            rotationStart=0.0, rotationStartVariance=180.0, rotationEnd=180.0, rotationEndVariance=90.0,
            start=((1.0, 0.75, 0.9, 1.0), (0.0, 0.25, 0.1, 0.0)), finish=((1.0, 0.95, 0.6, 0.0), (0, 0, 0, 0)),
            textureFileName='fx_star.png'),
        # reward: golden stars flung up that tumble down
        'complete_star_running_particle.plist': emitter(
            configName='complete_star', maxParticles=60, duration=0.5, emissionRate=120.0,
            angle=90.0, angleVariance=70.0, speed=300.0, speedVariance=90.0, gravityy=-420.0,
            particleLifespan=1.1, particleLifespanVariance=0.3,
            startParticleSize=46.0, startParticleSizeVariance=14.0, finishParticleSize=18.0,
            finishParticleSizeVariance=6.0, rotationStart=0.0, rotationStartVariance=180.0,
            rotationEnd=360.0, rotationEndVariance=180.0,
            start=((1.0, 0.86, 0.3, 1.0), (0.0, 0.1, 0.2, 0.0)), finish=((1.0, 0.6, 0.8, 0.0), (0, 0, 0, 0)),
            textureFileName='fx_star.png'),
        # a sparkle that leaves a trail while it flies for half a second
        'star_tails.plist': emitter(
            configName='star_tails', maxParticles=60, duration=0.6, emissionRate=90.0,
            angle=90.0, angleVariance=180.0, speed=18.0, speedVariance=10.0,
            particleLifespan=0.4, particleLifespanVariance=0.12,
            startParticleSize=34.0, startParticleSizeVariance=8.0, finishParticleSize=4.0,
            rotationStart=0.0, rotationStartVariance=45.0, rotationEnd=90.0,
            positionType=0,
            start=((1.0, 1.0, 1.0, 1.0), (0.0, 0.2, 0.1, 0.0)), finish=((1.0, 0.5, 0.85, 0.0), (0, 0, 0, 0)),
            textureFileName='fx_sparkle.png'),
        # a short puff of hearts on the face; its texture travels inside the file
        'bl.plist': emitter(
            configName='bl', maxParticles=30, duration=0.25, emissionRate=120.0,
            angle=90.0, angleVariance=180.0, speed=120.0, speedVariance=40.0, gravityy=40.0,
            particleLifespan=0.8, particleLifespanVariance=0.2,
            startParticleSize=30.0, startParticleSizeVariance=10.0, finishParticleSize=14.0,
            rotationStart=0.0, rotationStartVariance=25.0, rotationEnd=0.0, rotationEndVariance=25.0,
            blendFuncSource=GL_SRC_ALPHA, blendFuncDestination=GL_ONE_MINUS_SRC_ALPHA,
            start=((1.0, 0.45, 0.7, 1.0), (0.0, 0.2, 0.2, 0.0)), finish=((1.0, 0.8, 0.9, 0.0), (0, 0, 0, 0)),
            textureFileName=EMBEDDED_TEXTURE_NAME, embed=EMBEDDED_TEXTURE_NAME),
        # an endless soft plume rising from the steamer
        'steam.plist': emitter(
            configName='steam', maxParticles=70, duration=-1.0, emissionRate=36.0,
            angle=90.0, angleVariance=12.0, speed=80.0, speedVariance=24.0, gravityy=18.0,
            particleLifespan=1.7, particleLifespanVariance=0.4, sourcePositionVariancex=10.0,
            startParticleSize=50.0, startParticleSizeVariance=12.0, finishParticleSize=150.0,
            finishParticleSizeVariance=30.0,
            blendFuncSource=GL_SRC_ALPHA, blendFuncDestination=GL_ONE_MINUS_SRC_ALPHA,
            start=((1.0, 1.0, 1.0, 0.45), (0, 0, 0, 0.1)), finish=((0.9, 0.95, 1.0, 0.0), (0, 0, 0, 0)),
            textureFileName='fx_soft.png'),
        # an endless spray of water falling from the shower head
        'shower2.plist': emitter(
            configName='shower2', maxParticles=90, duration=-1.0, emissionRate=140.0,
            angle=265.0, angleVariance=14.0, speed=280.0, speedVariance=50.0, gravityy=-500.0,
            particleLifespan=0.55, particleLifespanVariance=0.12, sourcePositionVariancex=12.0,
            startParticleSize=15.0, startParticleSizeVariance=5.0, finishParticleSize=9.0,
            blendFuncSource=GL_SRC_ALPHA, blendFuncDestination=GL_ONE_MINUS_SRC_ALPHA,
            start=((0.65, 0.88, 1.0, 0.95), (0.1, 0.05, 0.0, 0.05)), finish=((0.8, 0.95, 1.0, 0.2), (0, 0, 0, 0)),
            textureFileName='fx_drop.png'),
    }


def write_all(out):
    # the heart only inside bl.plist, so the embedded path is the one used
    names = write_textures(out, 1)
    for name, d in sorted(effects().items()):
        embed = d.pop('embed', None)
        if embed:
            packed = gzip.compress(_texture_png(embed), compresslevel=9, mtime=0)
            d['textureImageData'] = base64.b64encode(packed).decode('ascii')
        with open(os.path.join(out, name), 'wb') as f:
            f.write(plistlib.dumps(d, fmt=plistlib.FMT_XML, sort_keys=True))
        names.append(name)
    return names
