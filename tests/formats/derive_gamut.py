#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Maps three colours outside sRGB into it, a separate working of CSS Color 4's gamut mapping.

It follows the algorithm as CSS Color 4 writes it (lower OKLCH chroma by binary search until
the clipped colour is within a just-noticeable difference, deltaE OK 0.02), with the matrices
of its sample code and the inverses worked out here rather than taken, in plain Python. It
prints the 8-bit results that tests/formats/test_csscolour.cpp expects, so that the program's
own loop is checked against a second one.
"""
import math

def mul(m,v): return [sum(m[i][j]*v[j] for j in range(3)) for i in range(3)]
def inv(m):
    a,b,c=m[0];d,e,f=m[1];g,h,i=m[2]
    det=a*(e*i-f*h)-b*(d*i-f*g)+c*(d*h-e*g)
    return [[(e*i-f*h)/det,(c*h-b*i)/det,(b*f-c*e)/det],[(f*g-d*i)/det,(a*i-c*g)/det,(c*d-a*f)/det],[(d*h-e*g)/det,(b*g-a*h)/det,(a*e-b*d)/det]]
SRGB=[[506752/1228815,87881/245763,12673/70218],[87098/409605,175762/245763,12673/175545],[7918/409605,87881/737289,1001167/1053270]]
P3=[[608311/1250200,189793/714400,198249/1000160],[35783/156275,247089/357200,198249/2500400],[0,32229/714400,5220557/5000800]]
M1=[[0.8190224379967030,0.3619062600528904,-0.1288737815209879],[0.0329836539323885,0.9292868615863434,0.0361446663506424],[0.0481771893596242,0.2642395317527308,0.6335478284694309]]
M2=[[0.2104542683093140,0.7936177747023054,-0.0040720430116193],[1.9779985324311684,-2.4285922420485799,0.4505937096174110],[0.0259040424655478,0.7827717124575296,-0.8086757549230774]]
D50=[0.3457/0.3585,1,(1-0.3457-0.3585)/0.3585]
D50toD65=[[0.955473421488075,-0.02309845494876471,0.06325924320057072],[-0.0283697093338637,1.0099953980813041,0.021041441191917323],[0.012314014864481998,-0.020507649298898964,1.330365926242124]]
def lin(c): s=-1 if c<0 else 1; a=abs(c); return s*(a/12.92 if a<=0.04045 else ((a+0.055)/1.055)**2.4)
def enc(c): s=-1 if c<0 else 1; a=abs(c); return s*(1.055*a**(1/2.4)-0.055 if a>0.0031308 else 12.92*a)
cbrt=lambda x: math.copysign(abs(x)**(1/3),x)
def xyz_to_oklab(x): return mul(M2,[cbrt(v) for v in mul(M1,x)])
def oklab_to_xyz(l): return mul(inv(M1),[v**3 for v in mul(inv(M2),l)])
def srgb_to_oklch(s):
    L,a,b=xyz_to_oklab(mul(SRGB,[lin(v) for v in s])); return [L,math.hypot(a,b),math.degrees(math.atan2(b,a))]
def oklch_to_srgb(c):
    L,C,H=c; return [enc(v) for v in mul(inv(SRGB),oklab_to_xyz([L,C*math.cos(math.radians(H)),C*math.sin(math.radians(H))]))]
def dE(c1,c2):
    a=[c1[0],c1[1]*math.cos(math.radians(c1[2])),c1[1]*math.sin(math.radians(c1[2]))]
    b=[c2[0],c2[1]*math.cos(math.radians(c2[2])),c2[1]*math.sin(math.radians(c2[2]))]
    return math.dist(a,b)
clip=lambda s:[min(max(v,0),1) for v in s]
ing=lambda s: all(0<=v<=1 for v in s)
def gamut(origin):  # CSS Color 4 pseudo-code, in OKLCH
    if origin[0]>=1: return [1,1,1]
    if origin[0]<=0: return [0,0,0]
    cur=list(origin); cl=clip(oklch_to_srgb(cur))
    if dE(srgb_to_oklch(cl),cur)<0.02: return cl
    lo,hi,lo_in=0,cur[1],True
    while hi-lo>0.0001:
        ch=(lo+hi)/2; cur[1]=ch; s=oklch_to_srgb(cur)
        if lo_in and ing(s): lo=ch; continue
        cl=clip(s); E=dE(srgb_to_oklch(cl),cur)
        if E<0.02:
            if 0.02-E<0.0001: return cl
            lo_in=False; lo=ch
        else: hi=ch
    return cl
def byte(s): return tuple(math.floor(min(max(v,0),1)*255+0.5) for v in s)
# display-p3 red
p3=[enc(v) for v in mul(inv(SRGB),mul(P3,[lin(1),0,0]))]
print('p3 red', byte(gamut(srgb_to_oklch(p3))))
print('oklch(70% 0.4 140)', byte(gamut([0.7,0.4,140])))
# lch(50 150 30): lab->xyz d50 -> d65
L,C,H=50,150,30; a=C*math.cos(math.radians(H)); b=C*math.sin(math.radians(H))
f1=(L+16)/116; f0=a/500+f1; f2=f1-b/200; e=216/24389; k=24389/27
x=f0**3 if f0**3>e else (116*f0-16)/k; y=f1**3 if L>k*e else L/k; z=f2**3 if f2**3>e else (116*f2-16)/k
xyz=mul(D50toD65,[x*D50[0],y*D50[1],z*D50[2]])
s=[enc(v) for v in mul(inv(SRGB),xyz)]
print('lch(50 150 30)', byte(gamut(srgb_to_oklch(s))))
