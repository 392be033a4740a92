<?xml version="1.0" encoding="UTF-8"?>
<!--
  XMI 1.0 to XMI 1.2: the first step of reading an XMI 1.0 file, after which XMI-1.2.xsl converts it
  as any other. XMI 1.0 names every element by its full metamodel path and writes every property as a
  child element:
    <Foundation.Core.Class xmi.id="c1">
      <Foundation.Core.ModelElement.name>Order</Foundation.Core.ModelElement.name>
      <Foundation.Core.ModelElement.isAbstract xmi.value="false"/>
      <Foundation.Core.GeneralizableElement.generalization> <Foundation.Core.Generalization xmi.idref="g1"/> ...
  XMI 1.2 writes <UML:Class xmi.id="c1" name="Order" isAbstract="false"> with
  <UML:GeneralizableElement.generalization> holding the references. So an element whose last name
  segment is capitalised is a model element named by that segment; a property without child
  elements becomes an attribute holding its text or xmi.value (a UML 1.1 "State" is a SimpleState,
  or a CompositeState when it has substates); a property holding references keeps
  its last two segments; a diagram element's subject and a diagram's owner become attributes, as the
  tools that write XMI 1.1 do. The XMI.* elements stay as they are.
-->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">

  <xsl:output method="xml" encoding="UTF-8" indent="no"/>
  <xsl:strip-space elements="*"/>

  <!--
    Names are split with select expressions, not a recursive template: this runs for every element
    of the file, and each variable costs. A name is first given leading dots up to five dots in
    all, so that its last segment is always five substring-after() away and the one before it
    four ("...Foundation.Core.Class" -> "Class"). XMI 1.0 names have at most four segments.
  -->
  <xsl:variable name="lowerCase" select="'abcdefghijklmnopqrstuvwxyz'"/>

  <xsl:template match="/*">
    <xsl:copy>
      <xsl:copy-of select="@*"/>
      <xsl:attribute name="xmi.version">1.2</xsl:attribute>
      <xsl:apply-templates/>
    </xsl:copy>
  </xsl:template>

  <xsl:template match="*">
    <xsl:variable name="n" select="local-name()"/>
    <xsl:variable name="padded" select="concat(substring('.....', 1, 5 - string-length($n) + string-length(translate($n, '.', ''))), $n)"/>
    <xsl:variable name="last" select="substring-after(substring-after(substring-after(substring-after(substring-after($padded, '.'), '.'), '.'), '.'), '.')"/>
    <xsl:choose>
      <xsl:when test="starts-with($n, 'XMI') or not(contains($n, '.'))">
        <xsl:copy>
          <xsl:copy-of select="@*"/>
          <xsl:apply-templates/>
        </xsl:copy>
      </xsl:when>
      <!-- a property (its last segment starts with a small letter) holding elements; the simple
           ones became attributes of the owner -->
      <xsl:when test="contains($lowerCase, substring($last, 1, 1))">
        <xsl:if test="* and not(($last = 'subject' or $last = 'owner') and count(*) = 1 and */@xmi.idref)">
          <!-- the segment before the last -->
          <xsl:variable name="owner" select="substring-before(substring-after(substring-after(substring-after(substring-after($padded, '.'), '.'), '.'), '.'), '.')"/>
          <xsl:element name="UML:{$owner}.{$last}" namespace="org.omg.xmi.namespace.UML">
            <xsl:apply-templates/>
          </xsl:element>
        </xsl:if>
      </xsl:when>
      <xsl:otherwise>
        <!-- UML 1.1 wrote plain states as "State", which later versions call SimpleState -->
        <xsl:variable name="element"
                      select="concat(substring($last, 1, 1000 * ($last != 'State')),
                                     substring('CompositeState', 1, 1000 * ($last = 'State' and *[substring(local-name(), string-length(local-name()) - 9) = '.subvertex'])),
                                     substring('SimpleState', 1, 1000 * ($last = 'State' and not(*[substring(local-name(), string-length(local-name()) - 9) = '.subvertex']))))"/>
        <xsl:element name="UML:{$element}" namespace="org.omg.xmi.namespace.UML">
          <xsl:copy-of select="@*"/>
          <xsl:apply-templates select="*[contains(local-name(), '.')][not(starts-with(local-name(), 'XMI'))]" mode="attribute"/>
          <xsl:apply-templates/>
        </xsl:element>
      </xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- A simple property of the element being written: an attribute holding its text or value. -->
  <xsl:template match="*" mode="attribute">
    <xsl:variable name="n" select="local-name()"/>
    <xsl:variable name="name" select="substring-after(substring-after(substring-after(substring-after(substring-after(
                                      concat(substring('.....', 1, 5 - string-length($n) + string-length(translate($n, '.', ''))), $n),
                                      '.'), '.'), '.'), '.'), '.')"/>
    <xsl:if test="contains($lowerCase, substring($name, 1, 1))">
      <xsl:choose>
        <xsl:when test="not(*)">
          <xsl:attribute name="{$name}"><xsl:value-of select="(@xmi.value | text())[1]"/></xsl:attribute>
        </xsl:when>
        <xsl:when test="($name = 'subject' or $name = 'owner') and count(*) = 1 and */@xmi.idref">
          <xsl:attribute name="{$name}"><xsl:value-of select="*/@xmi.idref"/></xsl:attribute>
        </xsl:when>
      </xsl:choose>
    </xsl:if>
  </xsl:template>

  <!-- The text of simple properties is in the owner's attributes; the header's text stays. -->
  <xsl:template match="text()[not(starts-with(local-name(..), 'XMI'))]"/>

</xsl:stylesheet>
